/*
 * Follows one finger from touch to lift and turns its drag into a movement vector. The stored
 * finger acts as a lock: a touch claims it, moves and lifts must match its id, and Release clears
 * it. The position given to the stick at the claim is the origin from which later drags are
 * measured.
 */
#include "game/ui/PlayerTouchMovement.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FloatingJoystik.h"

namespace CodeBase::UI {

using engine::Finger;
using engine::FingerTracking;

namespace {
constexpr float kZeroLength = 0.00001f;
}

void PlayerTouchMovement::OnEnable() {
    FingerTracking::Enable();
    Subscribe();
}

void PlayerTouchMovement::OnDisable() {
    Unsubscribe();
    // The lift can no longer arrive once unsubscribed, and a finger left stored would block every
    // later touch.
    if (movementFinger) Release();
}

void PlayerTouchMovement::OnDestroy() {
    Unsubscribe();
}

void PlayerTouchMovement::Subscribe() {
    Unsubscribe();  // never twice
    FingerTracking::onFingerDown.Subscribe(this, [this](const Finger& f) { Touch_onFingerDown(f); });
    FingerTracking::onFingerUp.Subscribe(this, [this](const Finger& f) { Touch_onFingerUp(f); });
    FingerTracking::onFingerMove.Subscribe(this, [this](const Finger& f) { Touch_onFingerMove(f); });
}

// Tracking itself stays on: other components may follow fingers too.
void PlayerTouchMovement::Unsubscribe() {
    FingerTracking::onFingerDown.Unsubscribe(this);
    FingerTracking::onFingerUp.Unsubscribe(this);
    FingerTracking::onFingerMove.Unsubscribe(this);
}

void PlayerTouchMovement::Touch_onFingerDown(const Finger& touchedFinger) {
    if (movementFinger) return;
    if (touchedFinger.screenPosition.x > static_cast<float>(engine::Screen::width()) / 2.0f) return;
    FloatingJoystik* stick = joystick.get();
    if (!stick) return;
    // Claimed only after the stick is found, so a missing stick never leaves the lock set.
    movementFinger = touchedFinger;
    movementAmount = glm::vec2(0.0f);
    stick->gameObject()->SetActive(true);
    if (engine::RectTransform* rect = stick->GetRectTransform()) {
        rect->sizeDelta = joystickSize;
        rect->anchoredPosition = ClampStartPosition(touchedFinger.screenPosition);
    }
}

// With a 300 pixel stick on a 1080 high screen, a touch at (50, 1050) puts the centre at (150,
// 930).
glm::vec2 PlayerTouchMovement::ClampStartPosition(glm::vec2 startPosition) const {
    const glm::vec2 half = joystickSize / 2.0f;
    if (startPosition.x < half.x) startPosition.x = half.x;
    if (startPosition.y < half.y) startPosition.y = half.y;
    else if (startPosition.y > static_cast<float>(engine::Screen::height()) - half.y)
        startPosition.y = static_cast<float>(engine::Screen::height()) - half.y;
    return startPosition;
}

void PlayerTouchMovement::Touch_onFingerMove(const Finger& movedFinger) {
    if (!movementFinger || movedFinger.fingerId != movementFinger->fingerId) return;
    FloatingJoystik* stick = joystick.get();
    engine::RectTransform* rect = stick ? stick->GetRectTransform() : nullptr;
    if (!rect) return;
    // The radius comes from the width alone, so the knob moves within a circle.
    const float r = joystickSize.x / 2.0f;
    glm::vec2 offset = movedFinger.screenPosition - rect->anchoredPosition;
    const float length = glm::length(offset);
    // Shortens a long drag but keeps its direction: with r = 150, (180, 240) has length 300 and
    // becomes (90, 120), so the movement is (0.6, 0.8). The zero check matters for a negative
    // radius, which even a drag of no length exceeds.
    if (length > r) offset = length <= kZeroLength ? glm::vec2(0.0f) : offset * (r / length);
    // A stick of no size (or a size that is not a number) has no direction to give.
    const bool usable = r > 0.0f && std::isfinite(r);
    if (!usable) offset = glm::vec2(0.0f);
    if (engine::RectTransform* knob = stick->GetKnob()) knob->anchoredPosition = offset;
    movementAmount = usable ? offset / r : glm::vec2(0.0f);
}

void PlayerTouchMovement::Touch_onFingerUp(const Finger& lostFinger) {
    if (!movementFinger || lostFinger.fingerId != movementFinger->fingerId) return;
    Release();
}

void PlayerTouchMovement::Release() {
    // The lock and the movement are cleared before the stick is looked up, so the player stops
    // even if the stick is gone.
    movementFinger.reset();
    movementAmount = glm::vec2(0.0f);
    FloatingJoystik* stick = joystick.get();
    if (!stick) return;
    // Centred before hiding, so the next touch does not show the knob at its old offset.
    if (engine::RectTransform* knob = stick->GetKnob()) knob->anchoredPosition = glm::vec2(0.0f);
    stick->gameObject()->SetActive(false);
}

}  // namespace CodeBase::UI
