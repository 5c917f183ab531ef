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

    // No dead state: every hit that leaves 0 or less announces the death again, and a heal at 0
    // brings the player back.
    void TakeDamage(float damageAmount, engine::GameObject* enemyObject) override;
    void AddHealth(float healAmount);
    float GetHealth() const { return currentHealth / maxHealth; }
};

}  // namespace CodeBase::Player
