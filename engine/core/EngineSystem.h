#pragma once
#include "engine/core/FramePhase.h"

namespace engine {

class Scene;

// A module's hook into the frame (physics, navigation, input, rendering, ...). Each hook runs in
// the phase it names (see FramePhase), and within a phase the systems run in the order of their
// slots.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // The module's place within every phase.
    virtual SystemSlot slot() const = 0;

    virtual void EarlyStep() {}                       // FramePhase::Input
    virtual void FixedStep(float /*dt*/) {}           // FramePhase::Fixed, after FixedUpdate, once per fixed step
    virtual void LateStep(float /*dt*/) {}            // FramePhase::Late, after LateUpdate
    virtual void RenderStep() {}                      // FramePhase::Render
    virtual void SceneActivated(Scene& /*scene*/) {}  // a loaded scene's objects are awake
};

}  // namespace engine
