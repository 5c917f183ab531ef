#pragma once
// The bus's towers shoot the zombies that come near, and over the measured frames they would thin
// a wave of 1,000 to some 750. The zombies are given hit points enough to outlast the run: the
// towers still aim, fire and hit, but the crowd stays the size the figure is named after.
#include "engine/core/Runtime.h"
#include "game/enemies/EnemyHealth.h"
#include "waves/WaveWorld.h"

namespace gamebench {

inline void HoldTheWave(wavebench::WaveWorld& game) {
    for (auto* health : game.runtime().FindObjectsOfType<CodeBase::Enemy::EnemyHealth>(true)) {
        health->healthAmountMax = 1e9f;
        health->SetEnemyHealth(1e9f);
    }
}

}  // namespace gamebench
