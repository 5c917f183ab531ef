#pragma once
#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace CodeBase::Infrastructure {

// Placed in a scene to run at 60 frames per second without vertical sync.
class FPS : public engine::Component {
public:
    void Awake() override {
        engine::DisplaySettings::vSyncCount = 0;
        engine::DisplaySettings::targetFrameRate = 60;
    }
};

}  // namespace CodeBase::Infrastructure
