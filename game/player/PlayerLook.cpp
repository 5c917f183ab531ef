#include "game/player/PlayerLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "engine/ui/EventSystem.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/MobileControllerView.h"

namespace CodeBase::Player {

namespace {
bool MobileControl(const PlayerMain* playerMain) {
    return playerMain && playerMain->playerMovement && playerMain->playerMovement->GetIsMobileController();
}

// A NaN or infinite step (a broken device, a bad input file, an overflowing product) would stay in
// the rotation for good: the frame's look is dropped instead.
bool Finite(float yaw, float pitch) {
    return std::isfinite(yaw) && std::isfinite(pitch);
}
}  // namespace

void PlayerLook::Construct(PlayerMain* playerMain, UI::MobileControllerView* mobileControllerView) {
    _playerMain = playerMain;
    _mobileControllerView = mobileControllerView;
    if (!MobileControl(playerMain)) SetCursorLocked(true);
    if (mobileControllerView)
        SetTouchAreas(mobileControllerView->GetLookTouchScreenUI(), mobileControllerView->GetShootLookTouchButton());
}

void PlayerLook::SetTouchAreas(LookTouchScreenUI* lookArea, LookTouchScreenUI* shootArea) {
    lookTouchScreenUI = lookArea;
    shootTouchScreenUI = shootArea;
}

void PlayerLook::Update() {
    if (!isStarted) return;
    // A screen that waits for a button is clicked with the cursor: it is free while one is up.
    if (engine::InputGate::ScreenShown()) SetCursorLocked(false);
    if (MobileControl(_playerMain)) MobileViewLook();
    else MouseLook();
}

void PlayerLook::MouseLook() {
    // Escape hands the cursor back to the desktop; a click takes it again, unless it lands on the
    // interface (the shop's buttons are clicked with the free cursor) or a screen is up. The view
    // holds still while the cursor is free, so moving to another window does not spin the player.
    const engine::EventSystem* ui = engine::EventSystem::current();
    const bool held = engine::InputGate::Held();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        SetCursorLocked(false);
    } else if (!held && engine::Cursor::lockState != engine::CursorLockMode::Locked &&
               engine::Input::GetMouseButtonDown(0) && !(ui && ui->IsPointerOverGameObject())) {
        // This frame's movement was the free cursor's, on its way to the click: it turns nothing.
        SetCursorLocked(true);
        return;
    }
    if (held || engine::Cursor::lockState != engine::CursorLockMode::Locked) return;

    const glm::vec2 d = engine::Input::mouseDelta();
    const float dt = engine::Time::deltaTime;
    const float yaw = d.x * mouseSensitivity * dt;
    const float pitch = d.y * mouseSensitivity * dt;
    if (!Finite(yaw, pitch)) return;
    xRotation = std::clamp(xRotation - pitch, kMinPitch, kMaxMousePitch);
    ApplyLook(yaw);
}

void PlayerLook::MobileViewLook() {
    if (engine::InputGate::Held()) return;
    LookTouchScreenUI* area = lookTouchScreenUI.get();
    LookTouchScreenUI* shootArea = shootTouchScreenUI.get();
    if (!(area && area->GetIsPressed()) && shootArea && shootArea->GetIsPressed()) area = shootArea;
    const glm::vec2 delta = area ? area->GetTouchDist() : glm::vec2(0.0f);
    const float dt = engine::Time::deltaTime;
    const float yaw = delta.x * mouseSensitivity * dt;
    const float pitch = delta.y * mouseSensitivity * dt;
    if (!Finite(yaw, pitch)) return;
    xMove = yaw;
    yMove = pitch;
    xRotation = std::clamp(xRotation - yMove, kMinPitch, kMaxTouchPitch);
    ApplyLook(xMove);
}

void PlayerLook::SetCursorLocked(bool locked) {
    engine::Cursor::lockState = locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None;
    engine::Cursor::visible = !locked;
}

void PlayerLook::ApplyLook(float yawDegrees) {
    if (cameraRoot) cameraRoot->SetLocalEulerAngles({xRotation, 0.0f, 0.0f});
    if (playerBody) playerBody->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), yawDegrees, engine::Space::Self);
}

}  // namespace CodeBase::Player
