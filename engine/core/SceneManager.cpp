/*
 * Answers static scene calls by passing them to the current Runtime, which holds the registered
 * scenes, the active one and the waiting loads. Lookups that find nothing give an empty string, -1
 * or null.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Runtime::Current().RegisterScene(name, std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) { return Runtime::Current().SceneIndex(name) >= 0; }

int SceneManager::sceneCountInBuildSettings() { return Runtime::Current().sceneCount(); }

std::string SceneManager::SceneNameByBuildIndex(int index) {
    auto& rt = Runtime::Current();
    // Checked first because SceneName throws outside the range: with 3 scenes, 2 gives a name,
    // while 3 and -1 give an empty string.
    return index >= 0 && index < rt.sceneCount() ? rt.SceneName(index) : std::string();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto& rt = Runtime::Current();
    int index = rt.SceneIndex(name);
    // An unknown name is logged and queues nothing, so callers must test the returned pointer
    // before waiting on it.
    if (index < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
        return nullptr;
    }
    return rt.RequestLoad(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Runtime::Current().RequestLoad(buildIndex);
}

Scene* SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }

std::string SceneManager::activeSceneName() {
    Scene* s = GetActiveScene();
    return s ? s->name() : std::string();
}

int SceneManager::activeSceneBuildIndex() {
    Scene* s = GetActiveScene();
    return s ? s->buildIndex() : -1;
}

bool SceneManager::loadPending() { return Runtime::Current().loadPending(); }

}  // namespace engine
