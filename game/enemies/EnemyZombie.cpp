/*
 * Joins a zombie's parts and answers gun hits. Construct hands the services and sibling parts
 * down, Init applies speed and scale, and Start ties the health's raycast damage to
 * PlayerAttackState. A part whose pointer is null is skipped, so a template may leave it out.
 */
#include "game/enemies/EnemyZombie.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/defence/ResourcesSpawner.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyHPBarUI.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyZombieAnimator.h"

namespace CodeBase::Enemy {

void EnemyZombie::Construct(Logic::ResourcesLoot::IResourcesService* resourcesService,
                            Infrastructure::IStaticDataService* staticDataService) {
    if (ResourcesSpawner) ResourcesSpawner->Construct(resourcesService, staticDataService, EnemyHealth);
    if (EnemyAI) EnemyAI->Construct(navMeshAgent, enemyZombieAnimator);
    if (EnemyAttack) EnemyAttack->Construct(EnemyAI, navMeshAgent, enemyZombieAnimator);
    if (EnemyHpBarUI) EnemyHpBarUI->Consturct(EnemyHealth);
}

void EnemyZombie::Init(float /*healthAmount*/, float /*damageAmount*/, float speed, float scale) {
    if (navMeshAgent) navMeshAgent->SetSpeed(speed);
    transform()->SetLocalScale({scale, scale, scale});
}

void EnemyZombie::Start() {
    if (EnemyHealth) EnemyHealth->OnRaycastDamage.Subscribe(this, [this] { PlayerAttackState(); });
}

void EnemyZombie::PlayerAttackState() {
    // IsAttackPlayer is both the attack's mode and the latch here: the first hit that gets through
    // sets it below, and later hits return at this line without choosing the target again.
    if (!isAgroPlayer || !EnemyAttack || EnemyAttack->IsAttackPlayer) return;
    EnemyAttack->IsAttackBus = false;
    if (EnemyAI) {
        EnemyAI->SetEnabled(true);
        EnemyAI->ChoseTarget(TargetId::Player);
    }
    if (navMeshAgent) navMeshAgent->SetEnabled(true);
    EnemyAttack->IsAttackPlayer = true;
}

}  // namespace CodeBase::Enemy
