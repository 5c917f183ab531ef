#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine
namespace CodeBase::Player {
class PlayerHealth;
class PlayerMain;
}  // namespace CodeBase::Player

namespace CodeBase::UI {

// The player's health bar on the level canvas: the fraction of the player's hit points left.
class HealthBarUI : public engine::Component, public Infrastructure::IInitializable {
public:
    engine::Slider* healthSlider = nullptr;  // in this view's own hierarchy

    void Construct(Player::PlayerMain* playerMain);
    void InitNSubscribes() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlayerHealth_OnTakeDamage(engine::GameObject* enemyObject);
    void playerHealth_OnHealPlayer(float healthAmount);
    void HealthBarUpdate(float healthAmount);

private:
    void Subscribe();
    void Unsubscribe();
    void ShowCurrentHealth();

    // The player is another root.
    engine::Ref<Player::PlayerMain> _playerMain;
    engine::Ref<Player::PlayerHealth> playerHealth;
    engine::Event<>::Id _damageSubscription = 0;
    engine::Event<>::Id _healSubscription = 0;
    bool _subscribePhaseRan = false;
};

}  // namespace CodeBase::UI
