/*
 * Loads scenes by build index as routines on this component itself, calling back once the load is
 * done.
 */
#include "game/architecture/SceneLoaderMono.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace CodeBase::Infrastructure {

void SceneLoaderMono::LoadNextScene() {
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    // Also keeps the modulo below from dividing by zero.
    if (count <= 0) return;
    // With 3 scenes, index 1 leads to 2, and index 2 to (2 + 1) % 3 = 0.
    Load((engine::SceneManager::activeSceneBuildIndex() + 1) % count);
}

void SceneLoaderMono::Load(int nextSceneIndex, Callback onLoaded) {
    StartCoroutine(LoadScene(nextSceneIndex, std::move(onLoaded)));
    // The time scale outlives a scene, so a game paused at 0 would otherwise enter the next one
    // still frozen.
    engine::Time::timeScale = 1.0f;
}

engine::Routine SceneLoaderMono::LoadScene(int nextSceneIndex, Callback onLoaded) {
    auto operation = engine::SceneManager::LoadSceneAsync(nextSceneIndex);
    if (!operation) co_return;
    while (!operation->isDone) co_await engine::NextFrame();
    if (onLoaded) onLoaded();
}

std::string SceneLoaderMono::GetCurrentSceneName() const { return engine::SceneManager::activeSceneName(); }

}  // namespace CodeBase::Infrastructure
