#pragma once
#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

// One raw happening from a platform or a script. Positions are screen pixels, origin bottom-left.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseMotion,      // position and delta both given (the platform's motion event)
        MouseMoveTo,      // position given; delta = position - previous position
        MouseDelta,       // delta given; position moves by it unless the cursor is locked
        MouseButtonDown,
        MouseButtonUp,
        MouseWheel,       // delta = scroll (x, y)
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        FocusLost,        // releases every held key, button and finger
    };
    Type type = Type::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;      // 0 left, 1 right, 2 middle
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
};

}  // namespace engine
