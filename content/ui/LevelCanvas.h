#pragma once

namespace engine {
class GameObject;
}
namespace CodeBase::UI {
class CanvasMain;
class UIActive;
}  // namespace CodeBase::UI

namespace content::ui {

// Screen-space canvases draw by sort order; the world's bars (world-space canvases over the bus)
// draw before either. The overlay lies under the level canvas, so a screen's backdrop darkens the
// reticle, the damage arrows and the bus's bar with the level.
struct CanvasSortOrder {
    static constexpr int Overlay = -10;
    static constexpr int Level = 0;
};

// The level canvas, the template at "UI/Canvas", built bottom up (a later piece draws over the
// earlier ones and takes the pointer first): the touch surfaces for moving and looking; the HUD
// counters, notifications, wave panel, banner, win timer and objective marker; the action bar,
// the touch buttons and the pause button; the shop window; the pause, tutorial, win and lose
// screens. Each piece is set on its field of CanvasMain; the marker gets its target from the level.
void BuildLevelCanvas(engine::GameObject& root);

// Registers "UI/Canvas" (registering again replaces it).
void RegisterCanvasTemplate();

// A copy of "UI/Canvas" at the scene's root; registers the template when it is missing.
CodeBase::UI::CanvasMain* AddLevelCanvas();

// The overlay: blood, heal flash, the bus's bar and the reticle, each set on its field of UIActive.
CodeBase::UI::UIActive* AddOverlay();

}  // namespace content::ui
