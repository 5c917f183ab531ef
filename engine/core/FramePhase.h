#pragma once

namespace engine {

// The phases of one frame. Runtime::Frame runs kFramePhases in turn; nothing else orders a frame.
enum class FramePhase {
    Input,       // poll input: systems' EarlyStep
    Fixed,       // while the accumulator allows: FixedUpdate, then systems' FixedStep (physics)
    Logic,       // Start, Update; routines on the next frame, seconds or a condition; delayed calls; due tasks
    Late,        // LateUpdate, then systems' LateStep (animators, navigation agents, audio, effects)
    Render,      // systems' RenderStep (UI layout and draw data, then the frame and visibility)
    EndOfFrame,  // end-of-frame routines, deferred destroys, then at most one pending scene load
};

inline constexpr FramePhase kFramePhases[] = {FramePhase::Input, FramePhase::Fixed,  FramePhase::Logic,
                                              FramePhase::Late,  FramePhase::Render, FramePhase::EndOfFrame};

// Where a module's system steps within every phase: lower first, whatever order the systems were
// added in. One system per slot.
// - Input before the UI, which routes pointers from the frame's final input.
// - Animators before navigation agents, both before audio follows the listener and effects step.
// - The UI lays out and builds its draw data before the frame is drawn.
enum class SystemSlot {
    Input,
    Physics,
    Animation,
    Navigation,
    Audio,
    UI,
    Render,
};

}  // namespace engine
