#pragma once

namespace engine {
class GameObject;
}
namespace CodeBase::UI {
class CanvasMain;
}

namespace content {

// The touch controls on the level canvas: the floating stick on the left half of the screen, the
// look area on the right half, and thumb-sized buttons in the lower right (fire, which also turns
// the view when dragged, reload, jump, grenade, health pack), clear of the action bar at the
// bottom centre. Laid out for 1280x720 and scaled to the screen; shown only on touch control.
void AddMobileControls(engine::GameObject* canvasRoot, CodeBase::UI::CanvasMain* canvas);

}  // namespace content
