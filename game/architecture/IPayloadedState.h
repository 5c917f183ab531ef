#pragma once
#include "game/architecture/IExitableState.h"

namespace CodeBase::Infrastructure {

template <class TPayload>
class IPayloadedState : public IExitableState {
public:
    virtual void Enter(TPayload payload) = 0;
    // A state may refuse an entry before anything changes (the current state stays, un-exited).
    virtual bool Accepts(const TPayload&) const { return true; }
};

}  // namespace CodeBase::Infrastructure
