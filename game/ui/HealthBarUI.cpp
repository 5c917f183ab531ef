#include "game/ui/HealthBarUI.h"

#include <cmath>

#include "engine/ui/Slider.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"

namespace CodeBase::UI {

void HealthBarUI::Construct(Player::PlayerMain* playerMain) {
    _playerMain = playerMain;
    playerHealth = playerMain ? playerMain->GetPlayerHealth() : nullptr;
}

void HealthBarUI::InitNSubscribes() {
    _subscribePhaseRan = true;
    ShowCurrentHealth();
    if (isActiveAndEnabled()) Subscribe();
}

void HealthBarUI::OnEnable() {
    if (!_subscribePhaseRan) return;
    // Hits and heals while it was away went unseen.
    ShowCurrentHealth();
    Subscribe();
}

void HealthBarUI::OnDisable() {
    Unsubscribe();
}

void HealthBarUI::OnDestroy() {
    Unsubscribe();
}

void HealthBarUI::Subscribe() {
    Player::PlayerHealth* health = playerHealth.get();
    if (_damageSubscription || !health) return;
    _damageSubscription =
        health->OnTakeDamage.Subscribe(this, [this](engine::GameObject* enemy) { PlayerHealth_OnTakeDamage(enemy); });
    _healSubscription =
        health->OnHealPlayer.Subscribe(this, [this](float amount) { playerHealth_OnHealPlayer(amount); });
}

void HealthBarUI::Unsubscribe() {
    if (Player::PlayerHealth* health = playerHealth.get()) {
        if (_damageSubscription) health->OnTakeDamage.Unsubscribe(_damageSubscription);
        if (_healSubscription) health->OnHealPlayer.Unsubscribe(_healSubscription);
    }
    _damageSubscription = _healSubscription = 0;
}

void HealthBarUI::ShowCurrentHealth() {
    if (const Player::PlayerHealth* health = playerHealth.get())
        HealthBarUpdate(health->currentHealth / health->maxHealth);
}

// Raised before the health is held at 0, so the fraction may be below 0: the bar shows empty.
void HealthBarUI::PlayerHealth_OnTakeDamage(engine::GameObject* /*enemyObject*/) {
    ShowCurrentHealth();
}

void HealthBarUI::playerHealth_OnHealPlayer(float healthAmount) {
    HealthBarUpdate(healthAmount);
}

void HealthBarUI::HealthBarUpdate(float healthAmount) {
    // A maximum of 0 gives no number; the bar then reads empty rather than taking it.
    if (healthSlider) healthSlider->SetValue(std::isfinite(healthAmount) ? healthAmount : 0.0f);
}

}  // namespace CodeBase::UI
