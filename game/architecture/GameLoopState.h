#pragma once
#include "game/architecture/IState.h"

namespace CodeBase::Infrastructure {

// The level runs in its components; the state itself does nothing.
class GameLoopState : public IState {
public:
    void Enter() override {}
    void Exit() override {}
};

}  // namespace CodeBase::Infrastructure
