/*
 * Applies hits and heals to one health value and announces each through an event, until death
 * closes both paths.
 */
#include "game/player/PlayerHealth.h"

namespace CodeBase::Player {

void PlayerHealth::Start() { currentHealth = maxHealth; }

void PlayerHealth::TakeDamage(float damageAmount, engine::GameObject* enemyObject) {
    if (_isDead) return;
    currentHealth -= damageAmount;
    OnTakeDamage.Raise(enemyObject);
    if (currentHealth <= 0.0f) {
        currentHealth = 0.0f;
        // Set before OnPlayerDied is raised, so a hit dealt from one of its listeners returns at
        // once.
        _isDead = true;
        OnPlayerDied.Raise();
    }
}

void PlayerHealth::AddHealth(float healAmount) {
    if (_isDead) return;
    currentHealth += healAmount;
    if (currentHealth > maxHealth) currentHealth = maxHealth;
    OnHealPlayer.Raise(currentHealth / maxHealth);
}

}  // namespace CodeBase::Player
