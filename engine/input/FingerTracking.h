#pragma once
#include "engine/core/Event.h"
#include "engine/input/Touch.h"

namespace engine {

// A finger as the callback layer reports it.
struct Finger {
    int fingerId = 0;
    glm::vec2 screenPosition{0.0f};  // pixels, origin bottom-left
    Touch currentTouch;
};

// Per-finger callbacks, for code that follows fingers rather than polling Input::GetTouch.
// Raised in the input step, in the order the events arrived, only while tracking is enabled
// (off by default; a new InputSystem switches it off). The events are static: subscribe with an
// owner (Event::Subscribe(owner, ...)) or unsubscribe in OnDestroy.
class FingerTracking {
public:
    static void Enable() { s_enabled = true; }
    static void Disable() { s_enabled = false; }
    static bool enabled() { return s_enabled; }

    static inline Event<const Finger&> onFingerDown;
    static inline Event<const Finger&> onFingerMove;
    static inline Event<const Finger&> onFingerUp;  // lifted or cancelled

private:
    static inline bool s_enabled = false;
};

}  // namespace engine
