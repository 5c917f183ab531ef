#pragma once
#include "engine/core/Component.h"
#include "game/data/ZombieType.h"

namespace CodeBase::Enemy {
class EnemyZombie;
}

namespace CodeBase::Enemy::Spawners {

// A component that makes zombies where a scene places it.
class EnemyFactory : public engine::Component {
public:
    virtual EnemyZombie* CreateZombie(ZombieType zombieType) = 0;
};

}  // namespace CodeBase::Enemy::Spawners
