#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace CodeBase::Weapons {

// The weapons' own copy of the game's vector helpers (see CodeBase::UtilsClass), with its own
// cached camera.
class UtilsClass {
public:
    UtilsClass() = delete;

    static glm::vec3 GetMouseWorldPosition();
    static glm::vec3 GetRandomDir();
    static float GetAngleFromVector(const glm::vec3& vector);

private:
    static inline engine::Ref<engine::Camera> mainCamera;
};

}  // namespace CodeBase::Weapons
