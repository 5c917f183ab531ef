#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

// Scenes are builder functions registered by name; the build index is the registration order.
// Loads are single-mode and asynchronous: each completes at the end of a later frame, one per
// frame, in the order requested.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    static int sceneCountInBuildSettings();
    static std::string SceneNameByBuildIndex(int index);

    // Null (and an error in the log) when the scene is not registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene* GetActiveScene();
    static std::string activeSceneName();
    static int activeSceneBuildIndex();
    static bool loadPending();
};

}  // namespace engine
