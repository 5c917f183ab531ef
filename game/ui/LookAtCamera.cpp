/*
 * Turns the object by the main camera's rotation, looked up once in Start.
 */
#include "game/ui/LookAtCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace CodeBase::UI {

void LookAtCamera::Start() {
    _mainCamera = engine::Camera::main();
}

void LookAtCamera::LateUpdate() {
    const engine::Camera* camera = _mainCamera.get();
    if (!camera) return;
    const glm::quat turn = camera->transform()->rotation();
    // The target is one unit from the object itself, so the camera's position plays no part.
    transform()->LookAt(transform()->position() + turn * glm::vec3(0.0f, 0.0f, -1.0f),
                        turn * glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace CodeBase::UI
