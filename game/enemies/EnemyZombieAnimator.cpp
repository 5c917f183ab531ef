/*
 * Finds the zombie's animator, drives its parameters and registers handlers under the names the
 * clip events call. The movement and attack methods go through Find, and do nothing when there is
 * no animator.
 */
#include "game/enemies/EnemyZombieAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace CodeBase::Enemy {

EnemyZombieAnimator::EnemyZombieAnimator() {
    RegisterMethod("OnAttack", [this] { OnAttack(); });
    RegisterMethod("OnAttackEnded", [this] { OnAttackEnded(); });
}

void EnemyZombieAnimator::Start() {
    animator = GetComponentInChildren<engine::Animator>(true);
    if (animator) animator->speed = speedAnimation;
}

// While the pointer is null this reruns Start, so a failed lookup is tried again on the next call.
engine::Animator* EnemyZombieAnimator::Find() {
    if (!animator) Start();
    return animator;
}

void EnemyZombieAnimator::StartMove() {
    if (auto* a = Find()) a->SetBool("IsMove", true);
}

void EnemyZombieAnimator::StopMove() {
    if (auto* a = Find()) a->SetBool("IsMove", false);
}

void EnemyZombieAnimator::Attack() {
    if (auto* a = Find()) a->SetTrigger("Attack");
}

}  // namespace CodeBase::Enemy
