#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class NavMeshAgent;
}  // namespace engine

namespace CodeBase::Enemy {

class EnemyAI;
class EnemyZombieAnimator;

// The zombie's melee attack. Ordinarily it starts a swing whenever the chase logic has the target
// within reach and the cooldown has run out; a bus zombie that touches a trigger of the bus it
// chases stops, faces it and swings at a fixed rhythm. The damage lands at the attack clip's hit event, on whatever one
// collider the hit sphere finds on the attack layers.
class EnemyAttack : public engine::Component {
public:
    engine::LayerMask LayerMask = engine::LayerMask::None();
    float AttackCoolDown = 1.5f;
    float Cleavage = 0.6f;           // radius of the hit sphere
    float EffectiveDistance = 0.8f;  // how far ahead of the zombie the sphere's centre lies
    float _damageAmount = 0.0f;

    bool IsAttackBus = false;
    bool IsAttackPlayer = false;

    void Construct(EnemyAI* enemyAI, engine::NavMeshAgent* navMeshAgent, EnemyZombieAnimator* animator);
    void Attack();

    float GetAttackCooldownCount() const { return _attackCooldownCount; }
    // The centre of the hit sphere as it stands now.
    glm::vec3 HitCentre() const;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnDisable() override;

private:
    engine::Routine AttackBus();

    std::array<engine::Ref<engine::Collider>, 1> _hits;
    float _attackCooldownCount = 0.0f;
    EnemyAI* _enemyAI = nullptr;
    engine::NavMeshAgent* _navMeshAgent = nullptr;
    EnemyZombieAnimator* _animator = nullptr;
    bool _subscribed = false;
    // However many contacts start bus mode, one routine swings.
    bool _busRoutineRunning = false;
};

}  // namespace CodeBase::Enemy
