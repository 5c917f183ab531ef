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
// The left edge, in screen pixels, of the touch buttons at the lower right, for the action bar to
// keep clear of.
float TouchButtonsLeft();

// The stick and look areas cover the screen, so they go under `surfaces` when it is given: an
// object laid out before the HUD, whose buttons then lie over them. Without it they go first under
// the controls' own object.
void AddMobileControls(engine::GameObject* canvasRoot, CodeBase::UI::CanvasMain* canvas,
                       engine::GameObject* surfaces = nullptr);

}  // namespace content
