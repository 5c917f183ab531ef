#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
}

namespace CodeBase::Logic::Turrets {

// A turret gun's bullet: it damages the zombie it touches and is removed on its first contact,
// whatever it touched. One that touches nothing expires after its lifetime.
class TurretBullet : public engine::Component {
public:
    float damageAmount = 0.0f;
    engine::Rigidbody* theRigidBody = nullptr;  // on the bullet itself
    float lifetime = 3.0f;                      // seconds of game time; 0 or less: kept until it touches

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Pushes once, over the next physics step.
    void SetAddForceAmount(const glm::vec3& direction, int forceAmount);
    void SetDamageAmount(float damageAmount) { this->damageAmount = damageAmount; }

private:
    // Several contacts may arrive in the step of the first one; the bullet is spent by the first.
    bool _spent = false;
};

}  // namespace CodeBase::Logic::Turrets
