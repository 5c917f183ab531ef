#pragma once
// Zombies with hit points, whether their agent steers in the crowd or they stand at the bus
// attacking it (their agent then leaves the crowd).
#include "engine/core/Runtime.h"
#include "game/enemies/EnemyHealth.h"
#include "waves/WaveWorld.h"

namespace gamebench {

inline int ZombiesAlive(const wavebench::WaveWorld& game) {
    return static_cast<int>(game.runtime().FindObjectsOfType<CodeBase::Enemy::EnemyHealth>(false).size());
}

}  // namespace gamebench
