#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Animator;
}

namespace CodeBase::Enemy {

// Wraps the zombie's animator: the walk and attack parameters, the playback speed, and the attack
// clip's two events ("OnAttack" at the hit frame, "OnAttackEnded" at the end) passed on as events.
// It sits on the animator's object, where clip events are delivered.
class EnemyZombieAnimator : public engine::Component {
public:
    engine::Event<> OnAnimAttack;
    engine::Event<> OnAnimAttackEnded;  // nothing listens; kept for the clip's end event

    engine::Animator* animator = nullptr;  // found at start, on this object or below it
    float speedAnimation = 0.0f;           // editor value

    EnemyZombieAnimator();

    void Start() override;

    void StartMove();
    void StopMove();
    void Attack();

    void OnAttack() { OnAnimAttack.Raise(); }
    void OnAttackEnded() { OnAnimAttackEnded.Raise(); }

private:
    // The chase logic may ask before this component's start has run.
    engine::Animator* Find();
};

}  // namespace CodeBase::Enemy
