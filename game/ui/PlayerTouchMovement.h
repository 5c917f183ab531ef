#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/FingerTracking.h"

namespace CodeBase::UI {

class FloatingJoystik;

// A self-contained floating stick driven by the finger callbacks: a finger that comes down on the
// left half of the screen places the stick there and holds it until it is lifted; its drag gives
// `movementAmount`, each axis -1..1. Other fingers are ignored while one holds the stick. The
// stick belongs on an object of its own: it is hidden while free.
class PlayerTouchMovement : public engine::Component {
public:
    glm::vec2 joystickSize{300.0f, 300.0f};  // pixels
    engine::Ref<FloatingJoystik> joystick;

    // The finger callbacks go with the component's enabled state, so a disabled or destroyed
    // stick is never called, and one held when disabled is let go.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Touch_onFingerDown(const engine::Finger& touchedFinger);
    void Touch_onFingerUp(const engine::Finger& lostFinger);
    void Touch_onFingerMove(const engine::Finger& movedFinger);
    // Where the stick goes for a finger at `startPosition`: pushed in from the left, bottom and top
    // edges so the whole stick stays on screen (the right is free: it lives on the left half).
    glm::vec2 ClampStartPosition(glm::vec2 startPosition) const;

    const std::optional<engine::Finger>& GetMovementFinger() const { return movementFinger; }
    glm::vec2 GetMovementAmount() const { return movementAmount; }

private:
    void Subscribe();
    void Unsubscribe();
    void Release();

    std::optional<engine::Finger> movementFinger;
    glm::vec2 movementAmount{0.0f};
};

}  // namespace CodeBase::UI
