/*
 * Wires the scene loader and the state machine to the process-wide container. Construction builds
 * the states but enters none; the owner does that afterwards.
 */
#include "game/architecture/Game.h"

#include "game/architecture/DIService.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/SceneLoader.h"

namespace CodeBase::Infrastructure {

Game::Game(ICoroutineRunner* coroutineRunner, LoadingCurtain* curtain, AudioService* audioService)
    : sceneLoader(std::make_unique<SceneLoader>(coroutineRunner)) {
    DIService* di = &DIService::dIContainer();
    StateMachine = std::make_unique<GameStateMachine>(sceneLoader.get(), curtain, di, audioService);
}

// Defined here, where SceneLoader and GameStateMachine are complete types, because unique_ptr
// needs that to delete them.
Game::~Game() = default;

}  // namespace CodeBase::Infrastructure
