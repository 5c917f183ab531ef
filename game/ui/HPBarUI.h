#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/architecture/IStartable.h"

namespace engine {
class Slider;
}
namespace CodeBase::Logic {
class HealthSystem;
}

namespace CodeBase::UI {

// A bar in the world over what a HealthSystem guards (the bus): shown by damage, hidden
// delayForHide seconds of game time after the hit that showed it. What shows and hides is the
// slider's object, so this component sits above it and keeps hearing hits while the bar is away.
class HPBarUI : public engine::Component, public Infrastructure::IStartable {
public:
    engine::Slider* Slider = nullptr;          // in this view's own hierarchy
    engine::Ref<Logic::HealthSystem> _health;  // set in the scene: another root
    float delayForHide = 0.0f;

    void StartOnLoaded() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void EnemyHealth_OnDamaged();
    void UpdateBar();
    void UpdateHealthBarVisible();
    engine::Routine HideAfterDelay();

private:
    void Subscribe();
    void Unsubscribe();

    engine::Event<>::Id _subscription = 0;
    bool _started = false;
};

}  // namespace CodeBase::UI
