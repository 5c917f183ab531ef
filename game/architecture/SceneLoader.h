#pragma once
#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class Component;
}

namespace CodeBase::Infrastructure {

class GameStateMachine;
class ICoroutineRunner;

// Loads scenes asynchronously through routines on the persistent bootstrapper and calls back
// once a load is done.
class SceneLoader {
public:
    using Callback = std::function<void()>;

    explicit SceneLoader(ICoroutineRunner* coroutineRunner) : _coroutineRunner(coroutineRunner) {}

    void InjectStateMachine(GameStateMachine* stateMachine) { _stateMachine = stateMachine; }
    // The load has been requested when this returns.
    void Load(const std::string& name, Callback onLoaded = nullptr);
    engine::Routine LoadScene(std::string nextScene, Callback onLoaded);
    // Loads the active scene again through the level load.
    void RestartScene();

private:
    // The routine itself, owned by the runner it runs on.
    static engine::Routine LoadSceneOn(engine::Component& runner, std::string nextScene, Callback onLoaded);

    GameStateMachine* _stateMachine = nullptr;
    ICoroutineRunner* _coroutineRunner;
};

}  // namespace CodeBase::Infrastructure
