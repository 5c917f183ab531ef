/*
 * Keeps one object per state type and switches between them by type. Both Enter overloads go
 * through ChangeState, which exits the active state and marks the new one active; only then does
 * the new state's Enter run. Because of that order, a state that switches from inside its own
 * Enter gets its Exit called while that Enter is still running.
 */
#pragma once
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

#include "game/architecture/IExitableState.h"
#include "game/architecture/IPayloadedState.h"
#include "game/architecture/IState.h"

namespace CodeBase::Infrastructure {

class AudioService;
class DIService;
class LoadingCurtain;
class SceneLoader;

// The game's top-level states, created once and reused. Entering a state exits the active one
// first.
class GameStateMachine {
public:
    GameStateMachine(SceneLoader* sceneLoader, LoadingCurtain* loadingCurtain, DIService* di,
                     AudioService* audioService);
    ~GameStateMachine();
    // States are handed a pointer to this machine when they are built, so it has to stay the one
    // object they know.
    GameStateMachine(const GameStateMachine&) = delete;
    GameStateMachine& operator=(const GameStateMachine&) = delete;

    template <class TState>
        requires std::is_base_of_v<IState, TState>
    void Enter() {
        TState* state = ChangeState<TState>();
        state->Enter();
    }

    // TPayload is deduced from the argument and must match the state's payload type exactly: a
    // state taking std::string needs a std::string, since a string literal deduces const char* and
    // fails the constraint.
    template <class TState, class TPayload>
        requires std::is_base_of_v<IPayloadedState<TPayload>, TState>
    void Enter(TPayload payload) {
        // A refused entry leaves the machine as it is.
        if (!GetState<TState>()->Accepts(payload)) return;
        TState* state = ChangeState<TState>();
        // Accepts saw the payload only by const reference, so it is still whole and can be moved
        // in here.
        state->Enter(std::move(payload));
    }

    IExitableState* ActiveState() const { return _activeState; }
    template <class TState>
    bool IsActive() const {
        return _activeState && _activeState == _states.at(typeid(TState)).get();
    }
    // Throws std::out_of_range for a type the constructor did not store.
    template <class TState>
    TState* GetState() const {
        return static_cast<TState*>(_states.at(typeid(TState)).get());
    }

private:
    template <class TState>
    TState* ChangeState() {
        // Nothing is active before the first entry. Re-entering the active state exits it and
        // returns the same object, so its fields carry over.
        if (_activeState) _activeState->Exit();
        TState* state = GetState<TState>();
        _activeState = state;
        return state;
    }

    std::map<std::type_index, std::unique_ptr<IExitableState>> _states;
    // Points at an object owned by _states; null until the first entry.
    IExitableState* _activeState = nullptr;
};

}  // namespace CodeBase::Infrastructure
