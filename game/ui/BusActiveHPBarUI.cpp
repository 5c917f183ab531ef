/*
 * Shows the bus's health on a slider that appears on damage and hides after a pause. UpdateBar
 * sets the value, then continues to the hit effect and the wait only if UpdateHealthBarVisible
 * reports the bar shown.
 */
#include "game/ui/BusActiveHPBarUI.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace CodeBase::UI {

void BusActiveHPBarUI::StartOnLoaded() {
    if (HpSlider) HpSlider->gameObject()->SetActive(false);
}

void BusActiveHPBarUI::UpdateBar(bool isFullHealth, float healthAmountNormalized) {
    // A NaN, such as 0 / 0 from a zero maximum, or an infinity is set as 0.
    if (HpSlider) HpSlider->SetValue(std::isfinite(healthAmountNormalized) ? healthAmountNormalized : 0.0f);
    if (!UpdateHealthBarVisible(isFullHealth)) return;
    if (DamageFxAnimator) DamageFxAnimator->SetTrigger("Hit");
    // Each hit restarts the wait, so the bar hides after the last one.
    StopAllCoroutines();
    if (gameObject()->activeInHierarchy()) StartCoroutine(HideAfterDelay());
}

bool BusActiveHPBarUI::UpdateHealthBarVisible(bool isFullHealth) {
    if (!HpSlider) return false;
    HpSlider->gameObject()->SetActive(!isFullHealth);
    return !isFullHealth;
}

engine::Routine BusActiveHPBarUI::HideAfterDelay() {
    co_await engine::WaitForSeconds(delayForHide);
    if (HpSlider) HpSlider->gameObject()->SetActive(false);
}

}  // namespace CodeBase::UI
