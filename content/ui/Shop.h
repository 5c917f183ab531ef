#pragma once

namespace engine {
class GameObject;
}
namespace CodeBase::Logic::AmmoShop_ {
class AmmoShopUI;
}

namespace content::ui {

// The shop at the bus, under `canvasRoot` (an object on a screen-space canvas): the button that
// opens it, below the crosshair, and the window, centred over a backdrop, with a row per kind
// (name, amount per purchase, price, buy button bearing the name the shop reads) and a close
// button. Laid out for 1280x720 and scaled to the screen size at build time. Both start shown,
// as in the editor; the view hides them in its own steps. Nothing is set on the canvas root:
// the caller hands the view to CanvasMain.
CodeBase::Logic::AmmoShop_::AmmoShopUI* AddShop(engine::GameObject* canvasRoot);

}  // namespace content::ui
