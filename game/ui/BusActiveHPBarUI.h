#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/architecture/IStartable.h"

namespace engine {
class Animator;
class Slider;
}  // namespace engine

namespace CodeBase::UI {

// The bus's bar on the overlay: hidden at full health, shown with a hit effect by damage, and
// hidden delayForHide seconds of game time after the last hit. What shows and hides is the
// slider's object, so this component sits above it; the presenter binds UpdateBar.
class BusActiveHPBarUI : public engine::Component, public Infrastructure::IStartable {
public:
    engine::Slider* HpSlider = nullptr;            // in this view's own hierarchy
    engine::Animator* DamageFxAnimator = nullptr;  // in this view's own hierarchy; trigger "Hit"
    float delayForHide = 0.0f;

    void StartOnLoaded() override;

    void UpdateBar(bool isFullHealth, float healthAmountNormalized);
    // True when the bar is now shown.
    bool UpdateHealthBarVisible(bool isFullHealth);
    engine::Routine HideAfterDelay();
};

}  // namespace CodeBase::UI
