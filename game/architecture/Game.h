#pragma once
#include <memory>

namespace CodeBase::Infrastructure {

class AudioService;
class GameStateMachine;
class ICoroutineRunner;
class LoadingCurtain;
class SceneLoader;

class Game {
public:
    Game(ICoroutineRunner* coroutineRunner, LoadingCurtain* curtain, AudioService* audioService);
    ~Game();

    // Declared first so that the machine, which refers to it, goes first.
    std::unique_ptr<SceneLoader> sceneLoader;
    std::unique_ptr<GameStateMachine> StateMachine;
};

}  // namespace CodeBase::Infrastructure
