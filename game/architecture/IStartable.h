#pragma once

namespace CodeBase::Infrastructure {

// Start phase: first display and start state, after every progress reader of the level has read.
// Components with per-frame work keep an isStarted flag and skip that work until it is set.
class IStartable {
public:
    virtual ~IStartable() = default;
    virtual void StartOnLoaded() = 0;
};

}  // namespace CodeBase::Infrastructure
