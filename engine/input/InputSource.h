#pragma once

namespace engine {

class InputSystem;

// Something that produces input events once per frame (a script, a replay). Called by
// InputSystem::EarlyStep before the queue is applied; `frame` counts the system's early steps from
// 0 and `time` is unscaled seconds since the system started.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Pump(InputSystem& input, int frame, double time) = 0;
    virtual bool finished() const { return false; }
};

}  // namespace engine
