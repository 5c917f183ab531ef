#pragma once
#include "engine/core/Component.h"

namespace CodeBase::Logic::EnemySpawners {

// Marks a spawn place in a scene; it does nothing by itself.
class SpawnMarker : public engine::Component {
public:
    float Size = 0.0f;  // editor value
};

}  // namespace CodeBase::Logic::EnemySpawners
