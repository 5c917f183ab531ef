/*
 * Runs each scene load as a routine on the coroutine runner, polling once a frame until the engine
 * reports it done, and only then calls back. A restart goes through the state machine instead of
 * loading directly.
 */
#include "game/architecture/SceneLoader.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/ICoroutineRunner.h"
#include "game/architecture/LoadLevelState.h"

namespace CodeBase::Infrastructure {

void SceneLoader::Load(const std::string& name, Callback onLoaded) {
    _coroutineRunner->StartCoroutine(LoadScene(name, std::move(onLoaded)));
}

engine::Routine SceneLoader::LoadScene(std::string nextScene, Callback onLoaded) {
    return LoadSceneOn(_coroutineRunner->routineOwner(), std::move(nextScene), std::move(onLoaded));
}

// The name and callback are taken by value: they must live in the coroutine's frame across the
// waits, after the caller's own have gone.
engine::Routine SceneLoader::LoadSceneOn(engine::Component& /*runner*/, std::string nextScene, Callback onLoaded) {
    auto waitNextScene = engine::SceneManager::LoadSceneAsync(nextScene);
    // A refused load ends here without calling onLoaded, so a caller cannot count on the callback.
    if (!waitNextScene) co_return;  // refused by the engine, which said why
    while (!waitNextScene->isDone) co_await engine::NextFrame();
    engine::Log::Info("OnLoaded" + engine::SceneManager::activeSceneName());
    if (onLoaded) onLoaded();
}

// InjectStateMachine must have run first; the pointer is null until then.
void SceneLoader::RestartScene() {
    _stateMachine->Enter<LoadLevelState, std::string>(engine::SceneManager::activeSceneName());
}

}  // namespace CodeBase::Infrastructure
