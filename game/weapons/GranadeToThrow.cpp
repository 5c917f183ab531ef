#include "game/weapons/GranadeToThrow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/EnemyHealth.h"

namespace CodeBase::Weapons {

void GranadeToThrow::Start() {
    if (std::isfinite(lifetime) && lifetime > 0.0f) engine::Object::Destroy(gameObject(), lifetime);
}

void GranadeToThrow::Update() {
    const glm::vec3 spin(rotationX, rotationY, rotationZ);
    transform()->SetEulerAngles(transform()->eulerAngles() + engine::Time::deltaTime * spin);
}

// Every contact explodes again, with its own effect and its own pair of timers; the first timer
// to run out removes the grenade.
void GranadeToThrow::OnTriggerEnter(engine::Collider*) {
    engine::GameObject* effect =
        VfxExplosionPrefab.empty()
            ? nullptr
            : engine::Object::Instantiate(VfxExplosionPrefab, transform()->position(), glm::quat(1, 0, 0, 0));
    ExplostionDamage();
    if (effect) engine::Object::Destroy(effect, explostionTime);
    engine::Object::Destroy(gameObject(), explostionTime);
}

// Each collider counts: a zombie with two colliders in the blast takes the damage twice, which is
// why a zombie keeps one collider on the layers searched here.
void GranadeToThrow::ExplostionDamage() {
    for (const engine::Ref<engine::Collider>& ref :
         engine::Physics::OverlapSphere(transform()->position(), explostionRadius, layerMaskForDamage)) {
        engine::Collider* collider = ref.get();
        if (!collider) continue;
        if (auto* health = collider->gameObject()->GetComponent<Enemy::EnemyHealth>()) health->TakeDamage(damageAmount);
    }
}

}  // namespace CodeBase::Weapons
