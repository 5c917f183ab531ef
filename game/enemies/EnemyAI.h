#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/enemies/TargetId.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace CodeBase::Enemy {

class EnemyZombieAnimator;

// Chases the target, the player or the bus, with the navigation agent; the walk animation starts
// after a short random delay. IsClose tells the attack whether the target is within the agent's
// stopping distance.
class EnemyAI : public engine::Component {
public:
    Enemy::TargetId TargetId = Enemy::TargetId::Player;  // editor value
    bool IsClose = false;

    void Construct(engine::NavMeshAgent* navMeshAgent, EnemyZombieAnimator* animator);

    // From the level's container: the bus's or the player's root. Any other value keeps the target.
    void ChoseTarget(Enemy::TargetId targetId);
    // The chase target's transform; null before one is chosen or once it is gone.
    engine::Transform* Target() const;
    float GetDistanceToTarget() const { return _distanceToTarget; }
    float GetChaseRandomTimer() const { return _chaseRandomTimer; }

    void Start() override;
    void Update() override;

private:
    void Chase();

    EnemyZombieAnimator* _animator = nullptr;
    engine::NavMeshAgent* _navMeshAgent = nullptr;
    // Outside the zombie: the player or the bus may go first.
    engine::Ref<engine::GameObject> _target;
    float _distanceToTarget = 50.0f;
    float _chaseRandomTimer = 0.0f;
};

}  // namespace CodeBase::Enemy
