/*
 * A swing is requested in one place and lands in another: Update or the bus routine asks the
 * animator for an attack, and the animator's OnAnimAttack event then calls Attack, which looks for
 * a collider and damages it. Start makes that link, so Construct must have supplied the animator
 * by then.
 */
#include "game/enemies/EnemyAttack.h"

#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyZombieAnimator.h"
#include "game/player/IHealth.h"

namespace CodeBase::Enemy {

void EnemyAttack::Construct(EnemyAI* enemyAI, engine::NavMeshAgent* navMeshAgent, EnemyZombieAnimator* animator) {
    _enemyAI = enemyAI;
    _navMeshAgent = navMeshAgent;
    _animator = animator;
}

void EnemyAttack::Start() {
    if (_animator && !_subscribed) {
        _animator->OnAnimAttack.Subscribe(this, [this] { Attack(); });
        _subscribed = true;
    }
}

void EnemyAttack::Update() {
    if (_attackCooldownCount > 0.0f) _attackCooldownCount -= engine::Time::deltaTime;
    // The cooldown is restarted in Attack and not here, so the animator is asked again every frame
    // until a swing lands.
    if (_enemyAI && _enemyAI->IsClose && _attackCooldownCount <= 0.0f && _animator) _animator->Attack();
}

glm::vec3 EnemyAttack::HitCentre() const {
    // With the default distance, a zombie at the origin facing along +z has its sphere centred at
    // (0, 1, 0.8).
    return transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f) + transform()->forward() * EffectiveDistance;
}

void EnemyAttack::Attack() {
    _hits[0] = nullptr;
    // A swing that meets nothing returns before the cooldown is set, so the next may start at
    // once.
    if (engine::Physics::OverlapSphereNonAlloc(HitCentre(), Cleavage, std::span(_hits), LayerMask) == 0) return;
    if (engine::Collider* hit = _hits[0].get()) {
        if (auto* health = hit->gameObject()->GetComponent<IHealth>()) health->TakeDamage(_damageAmount, gameObject());
        else
            engine::Log::Error("EnemyAttack: \"" + hit->gameObject()->name() +
                               "\" lies on the attack layers but has no health; the swing is lost");
    }
    // Reached for a collider without health too, which spaces those swings and their errors.
    _attackCooldownCount = AttackCoolDown;
}

void EnemyAttack::OnTriggerEnter(engine::Collider* other) {
    if (!_enemyAI || _enemyAI->TargetId != TargetId::Bus || !other) return;
    // Only a trigger of the bus: a turret round or a grenade met on the way would hold the zombie
    // there, swinging at nothing, for the rest of the wave.
    if (!other->GetComponentInParent<Logic::SurvivorBus::SurvivorBusMain>()) return;
    transform()->LookAt(other->transform()->position());
    // The chase would otherwise go on renewing the agent's destination.
    _enemyAI->SetEnabled(false);
    if (_navMeshAgent) _navMeshAgent->SetEnabled(false);
    IsAttackBus = true;
    if (!_busRoutineRunning) StartCoroutine(AttackBus());
}

engine::Routine EnemyAttack::AttackBus() {
    _busRoutineRunning = true;
    // The flag is looked at once per cooldown, so clearing it takes effect after the current wait.
    while (IsAttackBus) {
        if (_animator) _animator->Attack();
        co_await engine::WaitForSeconds(AttackCoolDown);
    }
    _busRoutineRunning = false;
}

// Deactivating the object ends its routines without letting them finish.
void EnemyAttack::OnDisable() {
    if (!gameObject()->activeInHierarchy()) _busRoutineRunning = false;
}

}  // namespace CodeBase::Enemy
