/*
 * Start books the expiry, and a trigger contact before then deals the damage and removes the
 * bullet early.
 */
#include "game/defence/TurretBullet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyHealth.h"

namespace CodeBase::Logic::Turrets {

void TurretBullet::Start() {
    if (std::isfinite(lifetime) && lifetime > 0.0f) engine::Object::Destroy(gameObject(), lifetime);
}

void TurretBullet::SetAddForceAmount(const glm::vec3& direction, int forceAmount) {
    // The direction's length scales the push: length 0.5 with force 4000 gives 2000.
    if (theRigidBody) theRigidBody->AddForce(direction * static_cast<float>(forceAmount));
}

void TurretBullet::OnTriggerEnter(engine::Collider* other) {
    if (_spent) return;
    _spent = true;
    // EnemyHealth is looked for on the touched object itself, not on its parents.
    if (other)
        if (auto* health = other->gameObject()->GetComponent<Enemy::EnemyHealth>())
            health->TakeDamageFromPhisycs(damageAmount, transform());
    engine::Object::Destroy(gameObject());
}

}  // namespace CodeBase::Logic::Turrets
