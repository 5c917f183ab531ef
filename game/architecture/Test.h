#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/di/IInjectable.h"

namespace CodeBase::Infrastructure {

// Shows in the log that the level's context injected into its scene.
class Test : public engine::Component, public engine::di::IInjectable {
public:
    void Inject(engine::di::Container&) override { Construct(); }
    void Construct() { engine::Log::Info("Inject"); }
};

}  // namespace CodeBase::Infrastructure
