// Scene and template registries, and the load that replaces the active scene at the frame's end.
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"

namespace engine {

// Keeps scenes and templates as named builders and swaps the active scene. RequestLoad only queues
// an index and returns the operation to watch; PerformLoad destroys the old scene, builds the new
// one asleep, then wakes it and reports completion. Registering a known name replaces the builder
// and keeps the index.
void Runtime::RegisterScene(const std::string& name, SceneManager::Builder builder) {
    for (auto& s : _scenes)
        if (s.name == name) {
            s.builder = std::move(builder);
            return;
        }
    _scenes.push_back({name, std::move(builder)});
}

int Runtime::SceneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < _scenes.size(); ++i)
        if (_scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AsyncOperation> Runtime::RequestLoad(int index) {
    if (index < 0 || index >= sceneCount()) {
        Log::Error("Scene with build index " + std::to_string(index) +
                   " couldn't be loaded because it has not been added to the build");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    _pendingLoads.push_back({index, op});
    return op;
}

void Runtime::PerformLoad(const PendingLoad& load) {
    DestroyScene(_active);
    _active = std::make_unique<Scene>(_scenes[load.index].name, load.index);
    Scene* scene = _active.get();
    // While set, parentless objects created by the builder become roots of this scene.
    _building = scene;
    // A copy, since the builder may register scenes and make _scenes reallocate.
    SceneManager::Builder builder = _scenes[load.index].builder;
    if (builder) {
        const std::string what = "the builder of the scene \"" + scene->name() + "\"";
        GuardedCall(nullptr, what.c_str(), [&] { builder(*scene); });
    }
    _building = nullptr;
    for (std::size_t i = 0; i < scene->_roots.size(); ++i) RestoredTree(scene->_roots[i].get());
    // Set before waking, so roots created by an Awake are made live by CreateObject; the _live
    // test below skips them.
    scene->_live = true;
    for (std::size_t i = 0; i < scene->_roots.size(); ++i) {
        GameObject* root = scene->_roots[i].get();
        if (!root->_live) MakeLive(root);
    }
    // Reported after every root had its Awake, but before the systems are told.
    load.op->progress = 1.0f;
    load.op->isDone = true;
    for (auto& s : _systems) s->SceneActivated(*scene);
}

void Runtime::RegisterTemplate(const std::string& path, Template::Builder builder) {
    _templates[path] = std::move(builder);
}

}  // namespace engine
