/*
 * Applies hits and heals to one health value, flooring hits at 0, capping heals at maxHealth and
 * raising events.
 */
#include "game/player/PlayerHealth.h"

namespace CodeBase::Player {

void PlayerHealth::Start() { currentHealth = maxHealth; }

void PlayerHealth::TakeDamage(float damageAmount, engine::GameObject* enemyObject) {
    currentHealth -= damageAmount;
    // Raised before the floor below: a hit of 30 at 20 health shows listeners -10.
    OnTakeDamage.Raise(enemyObject);
    if (currentHealth <= 0.0f) {
        currentHealth = 0.0f;
        OnPlayerDied.Raise();
    }
}

void PlayerHealth::AddHealth(float healAmount) {
    currentHealth += healAmount;
    if (currentHealth > maxHealth) currentHealth = maxHealth;
    // Follows the cap, so 90 plus 20 of 100 sends 1.
    OnHealPlayer.Raise(currentHealth / maxHealth);
}

}  // namespace CodeBase::Player
