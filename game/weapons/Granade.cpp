/*
 * Carries a launched shell from its creation to its removal. Its lifetime is armed on waking, the
 * launcher gives it one push, and the first trigger contact hands damageAmount to an EnemyHealth
 * on the touched object, if it has one, before the shell destroys itself.
 */
#include "game/weapons/Granade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyHealth.h"

namespace CodeBase::Weapons {

void Granade::Awake() {
    if (lifetime > 0.0f) engine::Object::Destroy(gameObject(), lifetime);
}

void Granade::SetAddForceAmount(int forceAmount) {
    // Stored before the body is checked, so GetAddForceAmount returns the requested push even when
    // none could be given.
    addForceAmount = forceAmount;
    if (!theRigidBody) {
        engine::Log::Error("Granade: " + gameObject()->name() + " has no rigid body to push");
        return;
    }
    theRigidBody->AddForce(transform()->forward() * static_cast<float>(addForceAmount), engine::ForceMode::Force);
}

void Granade::OnTriggerEnter(engine::Collider* other) {
    if (_spent || !other) return;
    _spent = true;
    if (auto* zombie = other->gameObject()->GetComponent<Enemy::EnemyHealth>())
        zombie->TakeDamageFromPhisycs(damageAmount, transform());
    engine::Object::Destroy(gameObject());
}

}  // namespace CodeBase::Weapons
