#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/IInjectable.h"
#include "engine/di/MonoInstaller.h"

namespace engine::di {

// A scene's child of the project-wide container. Run() makes the child container, lets the
// installers bind into it (those added, in order; with none added, the MonoInstallers on its own
// object), then injects every IInjectable component of the
// context's scene (inactive ones too; depth first, in child order). It runs once: a second Run is
// refused with an error. With autoRun it runs by itself in Awake; otherwise someone calls Run.
class SceneContext : public Component {
public:
    bool autoRun = false;

    void AddInstaller(MonoInstaller* installer) { _installers.emplace_back(installer); }

    // True when it ran now; false (and an error) when it had run before.
    bool Run();
    bool hasRun() const { return _hasRun; }
    // The child container; null before Run.
    Container* container() const { return _container.get(); }

    void Awake() override;

private:
    std::vector<Ref<MonoInstaller>> _installers;
    std::shared_ptr<Container> _container;
    bool _hasRun = false;
};

}  // namespace engine::di
