/*
 * Picks a target at start, then compares its distance with the agent's stopping distance every
 * frame to choose between chasing it and reporting it as close. EnemyAttack reads that result from
 * IsClose, and disables this component once a bus zombie has touched the bus. Without an agent the
 * stopping distance counts as 0 and no chase takes place.
 */
#include "game/enemies/EnemyAI.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/architecture/LocalDiContainer.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/EnemyZombieAnimator.h"
#include "game/player/PlayerMain.h"

namespace CodeBase::Enemy {

namespace {
template <class T>
engine::GameObject* FromLevel(const char* what) {
    Infrastructure::LocalDiContainer* installer = Infrastructure::LocalDiContainer::Instance.get();
    engine::di::Container* container = installer ? installer->GetContainer() : nullptr;
    T* found = container ? container->TryResolve<T>() : nullptr;
    if (!found) {
        engine::Log::Error(std::string("EnemyAI: the level's container has no ") + what +
                           "; the zombie keeps its target");
        return nullptr;
    }
    return found->gameObject();
}
}  // namespace

void EnemyAI::Construct(engine::NavMeshAgent* navMeshAgent, EnemyZombieAnimator* animator) {
    _navMeshAgent = navMeshAgent;
    _animator = animator;
}

void EnemyAI::ChoseTarget(Enemy::TargetId targetId) {
    engine::GameObject* found = nullptr;
    if (targetId == Enemy::TargetId::Bus) found = FromLevel<Logic::SurvivorBus::SurvivorBusMain>("SurvivorBusMain");
    else if (targetId == Enemy::TargetId::Player) found = FromLevel<Player::PlayerMain>("PlayerMain");
    if (found) _target = found;
}

engine::Transform* EnemyAI::Target() const {
    engine::GameObject* target = _target.get();
    return target ? target->transform() : nullptr;
}

void EnemyAI::Start() {
    ChoseTarget(TargetId);
    _chaseRandomTimer = static_cast<float>(engine::Random::Range(0, 4));
}

void EnemyAI::Update() {
    engine::Transform* target = Target();
    if (!target) {
        // Left true, this would keep the attack swinging after the target has gone.
        IsClose = false;
        return;
    }
    _distanceToTarget = glm::distance(target->position(), transform()->position());
    const float stoppingDistance = _navMeshAgent ? _navMeshAgent->stoppingDistance() : 0.0f;
    // Equality counts as close: with a stopping distance of 2, a target at 2.0 is attacked and one
    // at 2.1 is chased.
    if (_distanceToTarget > stoppingDistance) {
        Chase();
        IsClose = false;
    } else {
        IsClose = true;
    }
}

void EnemyAI::Chase() {
    // Update has just found the target non-null, which this dereference relies on. A refused
    // destination also holds the walk delay where it is.
    if (!_navMeshAgent || !_navMeshAgent->SetDestination(Target()->position())) {
        if (_animator) _animator->StopMove();
        return;
    }
    // The delay runs down only while chasing and is not drawn again here, so a later chase walks
    // at once.
    if (_chaseRandomTimer >= 0.0f) _chaseRandomTimer -= engine::Time::deltaTime;
    if (_chaseRandomTimer <= 0.0f && _animator) _animator->StartMove();
}

}  // namespace CodeBase::Enemy
