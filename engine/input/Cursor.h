#pragma once
#include "engine/core/RuntimeRegistry.h"

namespace engine {

enum class CursorLockMode { None, Locked };

// The game sets these; the windowed platform applies them every frame (relative mouse mode while
// Locked, the system cursor hidden while !visible). They are the running runtime's: each run
// starts unlocked and visible (a new InputSystem resets them too), and with no runtime running
// they read so and ignore writes. Read and assign them like variables:
// `Cursor::lockState = CursorLockMode::Locked;`, `if (Cursor::visible) ...`.
struct Cursor {
    struct State {
        CursorLockMode lockState = CursorLockMode::None;
        bool visible = true;
    };

    struct LockState {
        operator CursorLockMode() const {
            const State* s = RuntimeRegistry::TryGet<State>();
            return s ? s->lockState : CursorLockMode::None;
        }
        const LockState& operator=(CursorLockMode mode) const {
            if (State* s = RuntimeRegistry::TryGet<State>()) s->lockState = mode;
            return *this;
        }
    };
    struct Visible {
        operator bool() const {
            const State* s = RuntimeRegistry::TryGet<State>();
            return !s || s->visible;
        }
        const Visible& operator=(bool shown) const {
            if (State* s = RuntimeRegistry::TryGet<State>()) s->visible = shown;
            return *this;
        }
    };

    static constexpr LockState lockState{};
    static constexpr Visible visible{};
};

}  // namespace engine
