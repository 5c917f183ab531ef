#pragma once
#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace CodeBase::Infrastructure {

// The level scene's installer: binds the level's main objects, its wallet and its inventory in
// the level's child container.
class LocalDiContainer : public engine::di::MonoInstaller {
public:
    // The installer of the level scene restored most recently; reads null once that scene is gone.
    static inline engine::Ref<LocalDiContainer> Instance;

    void InstallBindings(engine::di::Container& container) override;
    void OnAfterDeserialize() override { Instance = this; }
};

}  // namespace CodeBase::Infrastructure
