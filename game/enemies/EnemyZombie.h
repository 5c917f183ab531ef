#pragma once
#include "engine/core/Component.h"

namespace engine {
class NavMeshAgent;
}
namespace CodeBase::Infrastructure {
class IStaticDataService;
}
namespace CodeBase::Logic::ResourcesLoot {
class IResourcesService;
class ResourcesSpawner;
}  // namespace CodeBase::Logic::ResourcesLoot

namespace CodeBase::Enemy {

class EnemyAI;
class EnemyAttack;
class EnemyHealth;
class EnemyHPBarUI;
class EnemyZombieAnimator;

// The zombie's composition root: wires its parts when the wave manager constructs it, applies the
// speed and size drawn for it, and turns it onto the player at a gun hit if it is of that kind.
class EnemyZombie : public engine::Component {
public:
    // The zombie's own parts, set by its template.
    Logic::ResourcesLoot::ResourcesSpawner* ResourcesSpawner = nullptr;
    Enemy::EnemyAI* EnemyAI = nullptr;
    Enemy::EnemyHealth* EnemyHealth = nullptr;
    engine::NavMeshAgent* navMeshAgent = nullptr;
    Enemy::EnemyAttack* EnemyAttack = nullptr;
    EnemyZombieAnimator* enemyZombieAnimator = nullptr;
    EnemyHPBarUI* EnemyHpBarUI = nullptr;
    bool isAgroPlayer = false;

    void Construct(Logic::ResourcesLoot::IResourcesService* resourcesService,
                   Infrastructure::IStaticDataService* staticDataService);
    // Health and damage have no effect: they come from the health's and the attack's settings.
    void Init(float healthAmount, float damageAmount, float speed, float scale);
    // Once per zombie: IsAttackPlayer is never cleared.
    void PlayerAttackState();

    void Start() override;
};

}  // namespace CodeBase::Enemy
