/*
 * Works out a target pose for the weapon model each frame from the look input, the walk input and
 * one running bob phase, then moves the local transform part of the way there. Update also runs a
 * countdown that starts ResetPosition, a coroutine working on the same transform at the end of the
 * frame. Construct records the positions which that coroutine returns to, so it has to run while
 * the model and its parent are where they belong; Update does nothing before it.
 */
#include "game/player/Sway.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/OnScreenStick.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/player/PlayerBobing.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/MobileControllerView.h"

namespace CodeBase::Player {

namespace {

// fmod keeps the sign of its input, so a negative phase is lifted by one turn: -1 becomes about
// 5.28.
float WrapTurn(double phase) {
    constexpr double turn = 2.0 * std::numbers::pi;
    double wrapped = std::fmod(phase, turn);
    if (wrapped < 0.0) wrapped += turn;
    const float f = static_cast<float>(wrapped);
    // A value just below a whole turn can round up to it in float.
    return f >= static_cast<float>(turn) ? 0.0f : f;
}

// The share of the remaining gap to close this frame: rate 10 at dt 0.02 gives 0.2. A half-second
// frame would give 5, and the clamp makes that 1, so the blend lands on its target and does not
// overshoot.
float Fraction(float rate, float dt) {
    return std::clamp(rate * dt, 0.0f, 1.0f);
}

}  // namespace

void Sway::Construct(PlayerMain* playerMain, UI::MobileControllerView* mobileControllerView) {
    _playerMain = playerMain;
    _playerMovement = playerMain ? playerMain->playerMovement : nullptr;
    if (mobileControllerView) {
        _joystick = mobileControllerView->GetJoystick();
        _lookTouchScreenUI = mobileControllerView->GetLookTouchScreenUI();
        _shootLookTouchButton = mobileControllerView->GetShootLookTouchButton();
    }
    basePosition = transform()->localPosition();
    if (engine::Transform* parent = transform()->parent()) parentOriginPosition = parent->localPosition();
    isStarted = true;
}

glm::vec2 Sway::ReadLookInput() const {
    glm::vec2 look(0.0f);
    // The look area takes precedence; the shoot button's drag counts only while the area is not
    // pressed.
    if (LookTouchScreenUI* area = _lookTouchScreenUI.get(); area && area->GetIsPressed()) look = area->GetTouchDist();
    else if (LookTouchScreenUI* button = _shootLookTouchButton.get(); button && button->GetIsPressed())
        look = button->GetTouchDist();
    // The areas pass on what the touch screen reported; a NaN would stay in the pose for good.
    if (!std::isfinite(look.x) || !std::isfinite(look.y)) return glm::vec2(0.0f);
    return look;
}

void Sway::Update() {
    if (!isStarted) return;
    const float dt = engine::Time::deltaTime;

    walkInput = PlayerBobing::ReadWalkInput(_joystick.get());
    lookInput = ReadLookInput();

    // With the default step a look of 3 shifts the model by -0.03, while a look of 10 would give
    // -0.1 and is held at -0.06.
    swayPos = {std::clamp(-step * lookInput.x, -maxStepDistance, maxStepDistance),
               std::clamp(-step * lookInput.y, -maxStepDistance, maxStepDistance), 0.0f};

    swayEulerRot.x = std::clamp(-rotationStep * lookInput.y, -maxRotationStep, maxRotationStep);
    swayEulerRot.y = std::clamp(-rotationStep * lookInput.x, -maxRotationStep, maxRotationStep);
    swayEulerRot.z = swayEulerRot.y;

    const PlayerMovement* movement = _playerMovement.get();
    const bool grounded = movement && movement->GetIsGrounded();
    const float horizontal = engine::Input::GetAxis("Horizontal");
    const float vertical = engine::Input::GetAxis("Vertical");
    // In the air the phase runs at a fixed 1 radian per second. On the ground the axes drive it,
    // and a negative sum turns it backwards, which WrapTurn allows for.
    const float a = grounded ? (horizontal + vertical) * bobExaggeration : 1.0f;
    // Advanced in double and wrapped, so the sum is taken at full precision before it is folded.
    speedCurve = WrapTurn(static_cast<double>(speedCurve) + static_cast<double>(dt * a + kPhaseStepPerFrame));

    const float c = std::cos(speedCurve);
    const float s = std::sin(speedCurve);
    // The sideways bob stops in the air, while the vertical one below goes on.
    bobPosition.x = c * bobLimit.x * (grounded ? 1.0f : 0.0f) - walkInput.x * travelLimit.x;
    bobPosition.y = s * bobLimit.y - vertical * travelLimit.y;
    bobPosition.z = -walkInput.y * travelLimit.z;

    // Compares the squared length, so input shorter than about 0.00001 counts as standing still.
    if (glm::dot(walkInput, walkInput) < 1e-10f) bobEulerRotation = glm::vec3(0.0f);
    else bobEulerRotation = {multiplier.x, multiplier.y * c, walkInput.x * multiplier.z * c};

    engine::Transform* t = transform();
    t->SetLocalPosition(glm::mix(t->localPosition(), swayPos + bobPosition + kRestPosition, Fraction(smooth, dt)));
    const glm::quat target =
        engine::Transform::FromEuler(swayEulerRot) * engine::Transform::FromEuler(bobEulerRotation);
    t->SetLocalRotation(glm::slerp(t->localRotation(), target, Fraction(smoothRot, dt)));

    // A reset starts after the first 2 seconds and then every 5. Each pulls while the timer falls
    // from 5 to 2, about 3 seconds, so at ordinary frame lengths it has ended before the next one
    // starts.
    resetPositionTimer -= dt;
    if (resetPositionTimer <= 0.0f) {
        resetPositionTimer = kResetInterval;
        StartCoroutine(ResetPosition());
    }
}

engine::Routine Sway::ResetPosition() {
    while (resetPositionTimer >= kResetUntil) {
        // Waiting for the end of the frame puts this pull after Update's blend. At dt 0.02 it
        // closes 0.0036 of the gap against Update's 0.2, so it is only a slight drift.
        co_await engine::EndOfFrame();
        const float f = Fraction(kResetRate, engine::Time::deltaTime);
        engine::Transform* t = transform();
        t->SetLocalPosition(glm::mix(t->localPosition(), basePosition, f));
        if (engine::Transform* parent = t->parent())
            parent->SetLocalPosition(glm::mix(parent->localPosition(), parentOriginPosition, f));
    }
}

}  // namespace CodeBase::Player
