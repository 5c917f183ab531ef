#pragma once
#include "engine/core/Component.h"

namespace CodeBase::Weapons {
class WeaponChanger;
}

namespace CodeBase::UI {

class BusActiveHPBarUI;
class DamageIndicatorUI;
class DynamicReticle;
class HealUI;

// The overlay root: the views that follow the player's combat state.
class UIActive : public engine::Component {
public:
    UI::DamageIndicatorUI* DamageIndicatorUI = nullptr;
    UI::HealUI* HealUI = nullptr;
    UI::BusActiveHPBarUI* BusActiveHpBarUI = nullptr;
    UI::DynamicReticle* DynamicReticle = nullptr;

    // Hands the player's weapon changer to the reticle.
    void Construct(Weapons::WeaponChanger* weaponChanger);
};

}  // namespace CodeBase::UI
