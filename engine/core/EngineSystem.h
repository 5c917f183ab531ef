#pragma once

namespace engine {

class Scene;

// A module's hook into the frame (physics, navigation, input, rendering, ...). See Runtime::Frame
// for where each step runs.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void EarlyStep() {}                 // 1: poll input
    virtual void FixedStep(float /*dt*/) {}     // 2: after FixedUpdate, once per fixed step
    virtual void LateStep(float /*dt*/) {}      // 5: after LateUpdate
    virtual void RenderStep() {}                // 6
    virtual void SceneActivated(Scene& /*scene*/) {}  // a loaded scene's objects are awake
};

}  // namespace engine
