#include "game/defence/HealthSystem.h"

#include "engine/core/GameObject.h"

namespace CodeBase::Logic {

void HealthSystem::StartOnLoaded() { OnUpdateHP.Raise(health == maxHealth, health / maxHealth); }

void HealthSystem::TakeDamage(float amount, engine::GameObject* /*enemyObject*/) {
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
