/*
 * Turns mouse input, random draws and vectors into points, directions and angles in the XY plane.
 * GetMouseWorldPosition hands its class-wide camera cache to MouseWorldPosition, which fills it in
 * place.
 */
#include "game/UtilsClass.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace CodeBase {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

glm::vec3 UtilsClass::MouseWorldPosition(engine::Ref<engine::Camera>& cache) {
    if (!cache) cache = engine::Camera::main();
    const engine::Camera* camera = cache.get();
    if (!camera) return glm::vec3(0.0f);
    const glm::vec2 mouse = engine::Input::mousePosition();
    glm::vec3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
    world.z = 0.0f;
    return world;
}

glm::vec3 UtilsClass::GetMouseWorldPosition() {
    return MouseWorldPosition(mainCamera);
}

glm::vec3 UtilsClass::GetRandomDir() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    const glm::vec3 v(x, y, 0.0f);
    const float length = std::sqrt(x * x + y * y);
    // A near-zero draw would make the division unstable, so callers must accept a zero vector;
    // (0.3, 0.4) has length 0.5 and gives (0.6, 0.8, 0).
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

float UtilsClass::GetAngleFromVector(const glm::vec3& vector) {
    // atan2 takes y first: (0, 1) gives 90 and (-1, 0) gives 180.
    return std::atan2(vector.y, vector.x) * kDegreesPerRadian;
}

}  // namespace CodeBase
