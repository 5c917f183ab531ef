/*
 * Each frame the target's world position is projected twice: the screen point places the marker,
 * the viewport point goes only to the log.
 */
#include "game/ui/UI_ObjectiveItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FloatText.h"

namespace CodeBase::UI {

void UI_ObjectiveItem::Awake() {
    // Looked up once: if another camera becomes the main one later, the marker keeps following
    // this one.
    _camera = engine::Camera::main();
}

void UI_ObjectiveItem::Update() {
    const engine::GameObject* goal = target.get();
    const engine::Camera* camera = _camera.get();
    // Without a target or camera the marker stays where it was last put.
    if (!goal || !camera) return;
    const glm::vec3 world = goal->transform()->position();
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    const glm::vec3 viewport = camera->WorldToViewportPoint(world);
    // Written every frame: built only when someone reads it.
    if (engine::Log::IsRead(engine::LogLevel::Info))
        engine::Log::Info(FloatText(viewport.x) + "," + FloatText(viewport.y));
    if (objectiveTransform) objectiveTransform->SetPosition(glm::vec2(screen.x, screen.y));
}

}  // namespace CodeBase::UI
