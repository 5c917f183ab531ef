#pragma once
#include "engine/core/Component.h"

namespace engine {
class Slider;
}

namespace CodeBase::Enemy {

class EnemyHealth;

// The zombie's small world-space health bar: hidden while the zombie is unhurt, shown by a hit,
// hidden again delayForHide seconds after the hit that showed it. Its object must be active in
// the template: it subscribes and hides itself when it starts.
class EnemyHPBarUI : public engine::Component {
public:
    engine::Slider* Slider = nullptr;  // in the bar's own hierarchy
    float delayForHide = 0.0f;         // editor value

    void Consturct(EnemyHealth* enemyHealth);

    void Start() override;

private:
    void EnemyHealth_OnDamaged();
    void UpdateFill();
    // True when the bar is now shown.
    bool UpdateVisibility();
    engine::Routine HideAfterDelay();

    // The zombie's own health, on the zombie's root above this object.
    EnemyHealth* _enemyHealth = nullptr;
    bool _subscribed = false;
};

}  // namespace CodeBase::Enemy
