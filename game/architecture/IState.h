/*
 * A state entered without any argument, adding only that entry call to the exit side it inherits.
 */
#pragma once
#include "game/architecture/IExitableState.h"

namespace CodeBase::Infrastructure {

class IState : public IExitableState {
public:
    virtual void Enter() = 0;
};

}  // namespace CodeBase::Infrastructure
