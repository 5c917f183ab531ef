#include "game/player/PlayerInputSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"

namespace CodeBase::Player {

using Context = engine::InputAction::CallbackContext;

void PlayerInputSystem::Construct(PlayerMain* playerMain) {
    _playerMain = playerMain;
    playerNewInput = std::make_unique<PlayerNewInput>();
    playerActions = playerNewInput->Player();

    moveAction = playerActions.Move();
    jumpAction = playerActions.Jump();
    reloadAction = playerActions.Reload();
    // Tied to this component's life: a destroyed player is never called.
    reloadAction->performed.Subscribe(this, [this](const Context&) { Press(true, reload, _reloadHeldBack); });
    reloadAction->canceled.Subscribe(this, [this](const Context&) { Press(false, reload, _reloadHeldBack); });
    mouseX = playerActions.MouseX();
    mouseY = playerActions.MouseY();
    jumpAction->performed.Subscribe(this, [this](const Context&) { Press(true, jump, _jumpHeldBack); });
    jumpAction->canceled.Subscribe(this, [this](const Context&) { Press(false, jump, _jumpHeldBack); });
}

void PlayerInputSystem::InitNSubscribes() {
    // The finder reaches this component even when the root never constructed it: nothing to bind.
    if (!playerNewInput) return;
    if (playerInput) playerInput->SetEnabled(true);
    playerNewInput->Enable();
    mouseX->performed.Subscribe(this, [this](const Context& c) { mouseVector.x = c.ReadValue<float>(); });
    mouseY->performed.Subscribe(this, [this](const Context& c) { mouseVector.y = c.ReadValue<float>(); });
}

void PlayerInputSystem::StartOnLoaded() {
    isStarted = true;
    _cursorWasLocked = engine::Cursor::lockState == engine::CursorLockMode::Locked;
}

void PlayerInputSystem::Update() {
    if (!isStarted) return;
    if (_playerMain && _playerMain->playerMovement && _playerMain->playerMovement->GetIsMobileController()) return;
    // On the desktop a click on a free cursor only takes the cursor back (the look does that): the
    // press fires nothing until the button is let go. Which of the two runs first in the frame of
    // the click does not matter: the cursor is either still free, or was free the frame before.
    const bool locked = engine::Cursor::lockState == engine::CursorLockMode::Locked;
    const bool held = engine::Input::GetMouseButton(0);
    if (!held) _shootWaitsForRelease = false;
    else if (!locked || engine::InputGate::Held() || (engine::Input::GetMouseButtonDown(0) && !_cursorWasLocked))
        _shootWaitsForRelease = true;
    _cursorWasLocked = locked;
    shoot = held && !_shootWaitsForRelease;
}

void PlayerInputSystem::OnDestroy() {
    if (!playerNewInput) return;
    playerNewInput->Disable();
    playerNewInput->Dispose();
    playerNewInput.reset();
    moveAction = jumpAction = reloadAction = mouseX = mouseY = nullptr;
}

void PlayerInputSystem::SetJump(bool set) {
    engine::Log::Info("SetJump");
    Press(set, jump, _jumpHeldBack);
}

void PlayerInputSystem::Press(bool set, bool& flag, bool& heldBack) {
    heldBack = set && (heldBack || engine::InputGate::Held());
    flag = set;
}

bool PlayerInputSystem::Acts(bool flag, bool heldBack) {
    return flag && !heldBack && !engine::InputGate::Held();
}

}  // namespace CodeBase::Player
