#pragma once
#include "engine/core/Template.h"
#include "game/enemies/EnemyFactory.h"

namespace CodeBase::Enemy::Spawners {

// The older zombie factory of the scenes: one template per zombie type, made at the factory's own
// place. It constructs nothing, so its zombies have no chase, attack or bar to run: they stand
// where they were made, and say so once.
class ZombieFactory : public EnemyFactory {
public:
    // One per zombie type.
    engine::Template zombieDefPrefab_01, zombieDefPrefab_02, zombieDefPrefab_03;
    engine::Template zSoldier_01, zSoldier_02, zSoldier_03;
    engine::Template zBuilder_01, zBuilder_02, zBuilder_03;
    engine::Template fireman_01, fireman_02, fireman_03;

    // The template of the last call that named a known type.
    engine::Template zombiePrefab;

    // Null, with an error, when there is nothing to make: an unknown type before any known one, a
    // type whose template was never set, or a template that is not a zombie.
    EnemyZombie* CreateZombie(ZombieType zombieType) override;

private:
    // An unconstructed zombie's parts are switched off so that it idles instead of trying to chase
    // and swing without its agent, animator or health.
    static void Idle(EnemyZombie& zombie);
};

}  // namespace CodeBase::Enemy::Spawners
