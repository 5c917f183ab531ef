/*
 * Drives a slider from a HealthSystem's hit points. StartOnLoaded subscribes and sets the first
 * value; after that each damage event updates the value, decides whether the slider shows and
 * starts a routine to hide it. OnEnable does nothing until StartOnLoaded has run.
 */
#include "game/ui/HPBarUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/defence/HealthSystem.h"

namespace CodeBase::UI {

void HPBarUI::StartOnLoaded() {
    _started = true;
    if (isActiveAndEnabled()) Subscribe();
    UpdateBar();
}

void HPBarUI::OnEnable() {
    if (_started) Subscribe();
}

void HPBarUI::OnDisable() {
    Unsubscribe();
}

void HPBarUI::OnDestroy() {
    Unsubscribe();
}

void HPBarUI::Subscribe() {
    Logic::HealthSystem* health = _health.get();
    // A held id means the handler is already attached, so a repeated call adds no second one.
    if (_subscription || !health) return;
    _subscription = health->OnDamaged.Subscribe(this, [this] { EnemyHealth_OnDamaged(); });
}

void HPBarUI::Unsubscribe() {
    if (!_subscription) return;
    if (Logic::HealthSystem* health = _health.get()) health->OnDamaged.Unsubscribe(_subscription);
    _subscription = 0;
}

// Hides already under way are left to run: the first of several quick hits times the hiding.
void HPBarUI::EnemyHealth_OnDamaged() {
    UpdateBar();
    UpdateHealthBarVisible();
    if (gameObject()->activeInHierarchy()) StartCoroutine(HideAfterDelay());
}

void HPBarUI::UpdateBar() {
    const Logic::HealthSystem* health = _health.get();
    if (!Slider || !health) return;
    const float value = health->GetHealthAmount() / health->GetHealthAmountMax();
    // Full health gives 1. A quotient that is not finite, as with a maximum of 0, is shown as an
    // empty bar.
    Slider->SetValue(std::isfinite(value) ? value : 0.0f);
}

void HPBarUI::UpdateHealthBarVisible() {
    const Logic::HealthSystem* health = _health.get();
    if (!Slider || !health) return;
    Slider->gameObject()->SetActive(health->GetHealthAmount() != health->GetHealthAmountMax());
}

// With a delay of 3, hits at 0 s and 2 s start two routines: the first hides the bar at 3 s, the
// second finds it hidden at 5 s.
engine::Routine HPBarUI::HideAfterDelay() {
    co_await engine::WaitForSeconds(delayForHide);
    if (Slider) Slider->gameObject()->SetActive(false);
}

}  // namespace CodeBase::UI
