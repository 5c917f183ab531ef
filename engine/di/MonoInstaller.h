#pragma once
#include "engine/core/Component.h"

namespace engine::di {

class Container;

// A component that adds bindings to a scene context's child container when the context runs.
class MonoInstaller : public Component {
public:
    virtual void InstallBindings(Container& container) = 0;
    // The container it installs into; null until its context runs.
    Container* GetContainer() const { return _container; }

private:
    friend class SceneContext;
    Container* _container = nullptr;
};

}  // namespace engine::di
