#include "game/enemies/EnemyHealth.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

namespace CodeBase::Enemy {

namespace {
constexpr float kSplatLifetime = 1.0f;
}

// Runs before the health bar's start (the bar sits below this object and is enabled after it), so
// the bar's first look sees the started hit points.
void EnemyHealth::Start() {
    healthAmount = healthAmountMax;
}

bool EnemyHealth::Usable(float damageAmount) {
    if (std::isfinite(damageAmount)) return true;
    engine::Log::Error("EnemyHealth: a damage amount that is not a finite number is ignored");
    return false;
}

void EnemyHealth::TakeDamageFromRaycast(float damageAmount, const engine::RaycastHit& hit) {
    if (!Usable(damageAmount)) return;
    OnRaycastDamage.Raise();
    engine::Transform* hitTransform = hit.transform();
    const glm::quat rotation = hitTransform ? hitTransform->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    ApplyHit(damageAmount, hit.point, rotation);
}

void EnemyHealth::TakeDamageFromPhisycs(float damageAmount, engine::Transform* hit) {
    if (!Usable(damageAmount)) return;
    const glm::vec3 position = hit ? hit->position() : transform()->position();
    const glm::quat rotation = hit ? hit->rotation() : transform()->rotation();
    ApplyHit(damageAmount, position, rotation);
}

void EnemyHealth::TakeDamage(float damageAmount) {
    if (!Usable(damageAmount)) return;
    ApplyHit(damageAmount, transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f), transform()->rotation());
}

void EnemyHealth::ApplyHit(float damageAmount, const glm::vec3& splatPosition, const glm::quat& splatRotation) {
    healthAmount -= damageAmount;
    OnDamaged.Raise();
    if (!bloodSplat.empty()) {
        if (engine::GameObject* splat = engine::Object::Instantiate(bloodSplat, splatPosition, splatRotation))
            engine::Object::Destroy(splat, kSplatLifetime);
    }
    if (healthAmount <= 0.0f) Die();
}

// Every hit that leaves the hit points at 0 or below announces the death again, on purpose: in the
// frame of the death several pellets, or several of its colliders in one blast, each raise it, and
// each listener (ragdoll, loot, wave count) acts once per zombie on its own, so no dead flag is kept.
void EnemyHealth::Die() {
    if (OnDead.HasSubscribers()) {
        const OnDeadEventArgs args{goldAmount};
        OnDead.Raise(this, args);
    }
    OnInstanceDead.Raise();
    engine::Object::Destroy(gameObject());
}

}  // namespace CodeBase::Enemy
