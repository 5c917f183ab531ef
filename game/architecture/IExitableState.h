/*
 * Common base that lets the state machine own and leave a state without knowing how it is entered.
 */
#pragma once

namespace CodeBase::Infrastructure {

class IExitableState {
public:
    // Virtual because the machine deletes its states through this type.
    virtual ~IExitableState() = default;
    virtual void Exit() = 0;
};

}  // namespace CodeBase::Infrastructure
