#include "game/defence/HealthSystem.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace CodeBase::Logic {

void HealthSystem::InitNSubscribes() {
    if (!std::isfinite(maxHealth) || maxHealth <= 0.0f) {
        engine::Log::Error("HealthSystem \"" + gameObject()->name() + "\": maxHealth " + std::to_string(maxHealth) +
                           " is not a positive number; using " + std::to_string(kFallbackMaxHealth));
        maxHealth = kFallbackMaxHealth;
    }
    health = maxHealth;
}

void HealthSystem::StartOnLoaded() {
    OnUpdateHP.Raise(health == maxHealth, health / maxHealth);
}

void HealthSystem::TakeDamage(float amount, engine::GameObject* /*enemyObject*/) {
    // A NaN would stick to health and make the bus unkillable; an infinity is no hit either.
    if (!std::isfinite(amount)) {
        engine::Log::Error("HealthSystem \"" + gameObject()->name() + "\": damage " + std::to_string(amount) +
                           " ignored");
        return;
    }
    health -= amount;
    OnUpdateHP.Raise(health == maxHealth, health / maxHealth);
    OnDamaged.Raise();
    if (health <= 0.0f) {
        // Inactive first: an inactive bus takes part in no physics query, so no zombie hits it again.
        gameObject()->SetActive(false);
        OnDied.Raise();
    }
}

}  // namespace CodeBase::Logic
