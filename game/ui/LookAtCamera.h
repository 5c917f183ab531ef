#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace CodeBase::UI {

// Keeps an object in the world square to the main camera: its forward axis along the camera's
// backward one, its up axis along the camera's up. Turned after the camera has moved this frame.
class LookAtCamera : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace CodeBase::UI
