#pragma once

namespace engine {

enum class CursorLockMode { None, Locked };

// The game sets these; the windowed platform applies them every frame (relative mouse mode while
// Locked, the system cursor hidden while !visible). A new InputSystem resets them.
struct Cursor {
    static inline CursorLockMode lockState = CursorLockMode::None;
    static inline bool visible = true;
};

}  // namespace engine
