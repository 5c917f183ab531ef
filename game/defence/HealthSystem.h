#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"
#include "game/player/IHealth.h"

namespace CodeBase::Logic {

// Hit points of the bus (or anything else that zombies hit). No lower clamp: health may go
// below 0, and every hit at 0 or less repeats the death steps. A maximum that is not a positive
// number is refused when the level loads: the bar would show NaN and the first hit would kill.
class HealthSystem : public engine::Component,
                     public Infrastructure::IInitializable,
                     public Infrastructure::IStartable,
                     public Enemy::IHealth {
public:
    engine::Event<bool, float> OnUpdateHP;  // (isFullHealth, healthAmountNormalized)
    engine::Event<> OnDamaged;
    engine::Event<> OnDied;
    // What a refused maximum is replaced with, so the bus stays playable and its bar drawable.
    static constexpr float kFallbackMaxHealth = 100.0f;

    float maxHealth = 0.0f;

    void InitNSubscribes() override;
    void StartOnLoaded() override;
    void TakeDamage(float amount, engine::GameObject* enemyObject) override;

    void SetEnemyHealth(float healthAmount) { health = healthAmount; }
    float GetHealthAmount() const { return health; }
    float GetHealthAmountMax() const { return maxHealth; }
    float GetHealthAmountNormalized() const { return health / maxHealth; }
    bool IsFullHealth() const { return health == maxHealth; }

private:
    float health = 0.0f;
};

}  // namespace CodeBase::Logic
