#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace CodeBase::UI {

// Keeps a marker on the screen over a target in the world (no depth test: a target behind the
// camera is placed where the camera projects it). Writes the target's viewport point to the log
// every frame.
class UI_ObjectiveItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;               // set in the scene; another root
    engine::RectTransform* objectiveTransform = nullptr;  // in this view's own hierarchy

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
};

}  // namespace CodeBase::UI
