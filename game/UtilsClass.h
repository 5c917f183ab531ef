#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace CodeBase {

// Small vector helpers for 2D aiming; the weapons keep an identical set of their own.
class UtilsClass {
public:
    UtilsClass() = delete;

    // The mouse position (pixels, depth 0) as a world point of the main camera, with z 0; the
    // zero vector when there is no camera.
    static glm::vec3 GetMouseWorldPosition();
    // (x, y, 0) from two uniform draws in -1..1, x first, normalised (zero when too short).
    static glm::vec3 GetRandomDir();
    // The angle of (x, y) in degrees, -180 to 180.
    static float GetAngleFromVector(const glm::vec3& vector);

    // What both sets share: the mouse point with the camera a set has cached (taking the main
    // camera when none is, or when the cached one is gone).
    static glm::vec3 MouseWorldPosition(engine::Ref<engine::Camera>& cache);

private:
    static inline engine::Ref<engine::Camera> mainCamera;
};

}  // namespace CodeBase
