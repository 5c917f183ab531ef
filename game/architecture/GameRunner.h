#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace CodeBase::Infrastructure {

// Placed in a scene so that the game boots from it: makes the bootstrapper unless one exists.
class GameRunner : public engine::Component {
public:
    engine::Template BootstrapperPrefab;

    void Awake() override;
};

}  // namespace CodeBase::Infrastructure
