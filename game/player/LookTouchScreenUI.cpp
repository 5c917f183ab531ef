#include "game/player/LookTouchScreenUI.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"

namespace CodeBase::Player {

void LookTouchScreenUI::Construct(PlayerMain* playerMain) {
    _playerMain = playerMain;
    engine::Camera* mainCamera = engine::Camera::main();
    // Without a camera (a bare test scene) the middle of nothing is x = 0.
    middleDisplayPoint = mainCamera ? mainCamera->ViewportToScreenPoint({0.5f, 0.5f, 0.0f}).x : 0.0f;
    isStarted = true;
}

void LookTouchScreenUI::OnPointerDown(engine::PointerEventData&) {
    isPressed = true;
}

void LookTouchScreenUI::OnPointerUp(engine::PointerEventData&) {
    isPressed = false;
}

void LookTouchScreenUI::Update() {
    if (!isStarted || !_playerMain || !_playerMain->playerMovement ||
        !_playerMain->playerMovement->GetIsMobileController())
        return;
    // Slots without a finger read as untouched, so a released area still publishes zero.
    if (!engine::Input::touchSupported()) return;
    if (!isPressed) {
        touchDeltaPosition = {0.0f, 0.0f};
        return;
    }
    const int count = engine::Input::touchCount();
    for (int slot = 0; slot < 2 && slot < count; ++slot) {
        const engine::Touch touch = engine::Input::GetTouch(slot);
        if (touch.position.x > middleDisplayPoint) {
            touchDeltaPosition = touch.deltaPosition;
            return;
        }
    }
    touchDeltaPosition = {0.0f, 0.0f};
}

}  // namespace CodeBase::Player
