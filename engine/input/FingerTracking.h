#pragma once
#include "engine/core/RuntimeEvent.h"
#include "engine/core/RuntimeRegistry.h"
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
// (off by default; a new InputSystem switches it off). The switch and the events are the running
// runtime's, so a run never inherits another's subscribers: still subscribe with an owner
// (Subscribe(owner, ...)) or unsubscribe in OnDestroy. With no runtime running tracking is off
// and subscribing does nothing.
class FingerTracking {
public:
    static void Enable() { SetEnabled(true); }
    static void Disable() { SetEnabled(false); }
    static bool enabled() {
        const State* s = RuntimeRegistry::TryGet<State>();
        return s && s->enabled;
    }

    static inline RuntimeEvent<const Finger&> onFingerDown;
    static inline RuntimeEvent<const Finger&> onFingerMove;
    static inline RuntimeEvent<const Finger&> onFingerUp;  // lifted or cancelled

private:
    struct State {
        bool enabled = false;
    };
    static void SetEnabled(bool on) {
        if (State* s = RuntimeRegistry::TryGet<State>()) s->enabled = on;
    }
};

}  // namespace engine
