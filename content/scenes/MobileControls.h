#pragma once

namespace engine {
class GameObject;
}
namespace CodeBase::UI {
class CanvasMain;
}

namespace content {

// The touch controls on the level canvas: the floating stick on the left half of the screen, the
// look area on the right half and a second look area over the fire corner.
void AddMobileControls(engine::GameObject* canvasRoot, CodeBase::UI::CanvasMain* canvas);

}  // namespace content
