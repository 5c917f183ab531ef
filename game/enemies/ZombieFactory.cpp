/*
 * Makes a zombie from the template that matches its type and returns it switched off. CreateZombie
 * stores the chosen template in zombiePrefab, instantiates it at the factory's position, checks
 * for an EnemyZombie and passes that to Idle. The stored template lasts between calls, so the
 * result for an unknown type depends on what was asked for earlier.
 */
#include "game/enemies/ZombieFactory.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyHPBarUI.h"
#include "game/enemies/EnemyZombie.h"

namespace CodeBase::Enemy::Spawners {

EnemyZombie* ZombieFactory::CreateZombie(ZombieType zombieType) {
    switch (zombieType) {
        case ZombieType::zombieDef_01:
            zombiePrefab = zombieDefPrefab_01;
            break;
        case ZombieType::zombieDef_02:
            zombiePrefab = zombieDefPrefab_02;
            break;
        case ZombieType::zombieDef_03:
            zombiePrefab = zombieDefPrefab_03;
            break;
        case ZombieType::zSoldier_01:
            zombiePrefab = zSoldier_01;
            break;
        case ZombieType::zSoldier_02:
            zombiePrefab = zSoldier_02;
            break;
        case ZombieType::zSoldier_03:
            zombiePrefab = zSoldier_03;
            break;
        case ZombieType::zBuilder_01:
            zombiePrefab = zBuilder_01;
            break;
        case ZombieType::zBuilder_02:
            zombiePrefab = zBuilder_02;
            break;
        case ZombieType::zBuilder_03:
            zombiePrefab = zBuilder_03;
            break;
        case ZombieType::fireman_01:
            zombiePrefab = fireman_01;
            break;
        case ZombieType::fireman_02:
            zombiePrefab = fireman_02;
            break;
        case ZombieType::fireman_03:
            zombiePrefab = fireman_03;
            break;
        // An unknown type leaves zombiePrefab as it was. After a call for fireman_02, for example,
        // an unknown type makes another fireman_02.
        default:
            engine::Log::Info("Not found this ZombieType");
            break;
    }
    const std::string here = "ZombieFactory on \"" + gameObject()->name() + "\": ";
    // Catches a known type whose template is unset, and an unknown type that comes while no
    // template is stored.
    if (zombiePrefab.empty()) {
        engine::Log::Error(here + "no template for zombie type " + std::to_string(static_cast<int>(zombieType)) +
                           "; nothing is made");
        return nullptr;
    }
    // The quaternion's first value is w, so this is the identity: the factory's own rotation is
    // not passed on.
    engine::GameObject* made = Instantiate(zombiePrefab, transform()->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!made) {
        engine::Log::Error(here + "the template \"" + zombiePrefab.path() + "\" could not be made");
        return nullptr;
    }
    auto* zombie = made->GetComponent<EnemyZombie>();
    if (!zombie) {
        engine::Log::Error(here + "the template \"" + zombiePrefab.path() + "\" is not a zombie");
        return nullptr;
    }
    // The caller receives a zombie on which neither Construct nor Init has been called, with its
    // chase, attack and agent disabled.
    Idle(*zombie);
    return zombie;
}

// Each part is tested on its own, so a template that lacks one still has the others switched off.
// The first three are disabled as components, which leaves the zombie's object active, while the
// bar's whole object is deactivated.
void ZombieFactory::Idle(EnemyZombie& zombie) {
    engine::Log::Error("ZombieFactory: \"" + zombie.gameObject()->name() +
                       "\" is made without its services and stands idle");
    if (zombie.EnemyAI) zombie.EnemyAI->SetEnabled(false);
    if (zombie.EnemyAttack) zombie.EnemyAttack->SetEnabled(false);
    if (zombie.navMeshAgent) zombie.navMeshAgent->SetEnabled(false);
    // An unhurt zombie shows no bar, and this one's bar has no health to show.
    if (zombie.EnemyHpBarUI) zombie.EnemyHpBarUI->gameObject()->SetActive(false);
}

}  // namespace CodeBase::Enemy::Spawners
