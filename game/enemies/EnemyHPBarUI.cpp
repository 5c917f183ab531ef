#include "game/enemies/EnemyHPBarUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/enemies/EnemyHealth.h"

namespace CodeBase::Enemy {

void EnemyHPBarUI::Consturct(EnemyHealth* enemyHealth) {
    _enemyHealth = enemyHealth;
}

void EnemyHPBarUI::Start() {
    if (!_enemyHealth) return;
    if (!_subscribed) {
        _enemyHealth->OnDamaged.Subscribe(this, [this] { EnemyHealth_OnDamaged(); });
        _subscribed = true;
    }
    UpdateFill();
    UpdateVisibility();
}

void EnemyHPBarUI::EnemyHealth_OnDamaged() {
    UpdateFill();
    if (UpdateVisibility()) StartCoroutine(HideAfterDelay());
}

void EnemyHPBarUI::UpdateFill() {
    if (Slider) Slider->SetValue(_enemyHealth->GetHealthAmountNormalized());
}

bool EnemyHPBarUI::UpdateVisibility() {
    const bool shown = !_enemyHealth->IsFullHealth();
    gameObject()->SetActive(shown);
    return shown;
}

// Deactivating the bar's object ends every pending hide, so only the hit that showed the bar
// times its hiding.
engine::Routine EnemyHPBarUI::HideAfterDelay() {
    co_await engine::WaitForSeconds(delayForHide);
    gameObject()->SetActive(false);
}

}  // namespace CodeBase::Enemy
