#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/player/IHealth.h"

namespace CodeBase::Player {

// The player's hit points. Death is only announced; ending the level is the lose manager's job.
class PlayerHealth : public engine::Component, public Enemy::IHealth {
public:
    engine::Event<engine::GameObject*> OnTakeDamage;
    engine::Event<> OnPlayerDied;
    // The health fraction after the heal.
    engine::Event<float> OnHealPlayer;

    float maxHealth = 0.0f;
    float currentHealth = 0.0f;

    void Start() override;

    // The player dies once: from then on hits and heals change nothing and raise nothing.
    void TakeDamage(float damageAmount, engine::GameObject* enemyObject) override;
    void AddHealth(float healAmount);
    float GetHealth() const { return currentHealth / maxHealth; }
    bool IsDead() const { return _isDead; }

private:
    bool _isDead = false;
};

}  // namespace CodeBase::Player
