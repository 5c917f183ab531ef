#pragma once
#include "game/architecture/IState.h"

namespace CodeBase::Infrastructure {

class GameStateMachine;

// Registered for a meta game to come; nothing enters it.
class MetaGameState : public IState {
public:
    explicit MetaGameState(GameStateMachine* stateMachine) : _stateMachine(stateMachine) {}
    void Enter() override {}
    void Exit() override {}

private:
    [[maybe_unused]] GameStateMachine* _stateMachine;
};

}  // namespace CodeBase::Infrastructure
