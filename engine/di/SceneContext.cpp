/*
 * Runs in two passes: the installers fill the child container first, and only then is it handed to
 * the scene's injectable components. An Inject can therefore count on the bindings of every
 * installer that ran, whatever their order.
 */
#include "engine/di/SceneContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine::di {

void SceneContext::Awake() {
    if (autoRun) Run();
}

bool SceneContext::Run() {
    if (_hasRun) {
        Log::Error("SceneContext on " + gameObject()->name() + " has already run; a second run is refused");
        return false;
    }
    // Set before any outside code runs, so an installer or an Inject that calls Run again is
    // refused.
    _hasRun = true;
    _container = std::make_shared<Container>(Container::ProjectShared());

    std::vector<MonoInstaller*> installers;
    for (auto& ref : _installers)
        if (ref) installers.push_back(ref.get());
    if (_installers.empty()) installers = gameObject()->GetComponents<MonoInstaller>();
    for (MonoInstaller* installer : installers) {
        installer->_container = _container.get();
        installer->InstallBindings(*_container);
    }

    // Every component of this scene, inactive ones too; the objects are gathered first so that an
    // Inject which creates objects does not disturb the walk.
    std::vector<IInjectable*> targets;
    if (Scene* scene = gameObject()->scene()) {
        for (GameObject* root : scene->GetRootGameObjects()) root->GetComponentsInChildren(targets, true);
    } else {
        gameObject()->GetComponentsInChildren(targets, true);
    }
    // Each Ref is tested just before its call, so a target whose Ref went null during an earlier
    // Inject is skipped.
    std::vector<Ref<Component>> alive;
    for (IInjectable* t : targets) alive.emplace_back(dynamic_cast<Component*>(t));
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (alive[i]) targets[i]->Inject(*_container);
    return true;
}

}  // namespace engine::di
