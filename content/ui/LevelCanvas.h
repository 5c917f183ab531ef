#pragma once

namespace engine {
class GameObject;
}
namespace CodeBase::UI {
class CanvasMain;
class UIActive;
}  // namespace CodeBase::UI

namespace content::ui {

// The level canvas, the template at "UI/Canvas": the HUD counters and bars, the touch controls,
// the action bar, the wave HUD, the shop window and the screens, drawn in that order (later
// pieces lie on top and take the pointer first), each set on its field of CanvasMain.
void BuildLevelCanvas(engine::GameObject& root);

// Registers "UI/Canvas" (registering again replaces it).
void RegisterCanvasTemplate();

// A copy of "UI/Canvas" at the scene's root; registers the template when it is missing.
CodeBase::UI::CanvasMain* AddLevelCanvas();

// The overlay: blood, heal flash, the bus's bar and the reticle, each set on its field of UIActive.
CodeBase::UI::UIActive* AddOverlay();

}  // namespace content::ui
