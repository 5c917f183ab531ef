#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace CodeBase::Weapons {

// The grenade launcher's shell: damages the zombie it touches and is gone at its first trigger
// contact, whatever it touched. No blast radius.
class Granade : public engine::Component {
public:
    // The body is the shell's own.
    float damageAmount = 0.0f;
    engine::Rigidbody* theRigidBody = nullptr;
    // Seconds a shell that touches nothing stays in the level; 0 or less keeps it.
    float lifetime = 10.0f;

    void Awake() override;
    // Pushes the shell once along its forward with a plain force (it scales with the step and the mass).
    void SetAddForceAmount(int forceAmount);
    void SetDamageAmount(float amount) { damageAmount = amount; }
    void OnTriggerEnter(engine::Collider* other) override;

    int GetAddForceAmount() const { return addForceAmount; }

private:
    int addForceAmount = 0;
    // Several contacts can arrive in one step; the shell is spent at the first.
    bool _spent = false;
};

}  // namespace CodeBase::Weapons
