#include "game/ui/UI_ObjectiveItem.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

namespace {
std::string Shortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

void UI_ObjectiveItem::Awake() {
    _camera = engine::Camera::main();
}

void UI_ObjectiveItem::Update() {
    const engine::GameObject* goal = target.get();
    const engine::Camera* camera = _camera.get();
    if (!goal || !camera) return;
    const glm::vec3 world = goal->transform()->position();
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    const glm::vec3 viewport = camera->WorldToViewportPoint(world);
    engine::Log::Info(Shortest(viewport.x) + "," + Shortest(viewport.y));
    if (objectiveTransform) objectiveTransform->SetPosition(glm::vec2(screen.x, screen.y));
}

}  // namespace CodeBase::UI
