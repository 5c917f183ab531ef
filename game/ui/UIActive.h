#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/weapons/WeaponChanger.h"

namespace CodeBase::UI {

class BusActiveHPBarUI;
class DamageIndicatorUI;
class HealUI;

// The overlay root. Its reticle reference and the hand-over of the weapon changer to it come
// with the UI.
class UIActive : public engine::Component {
public:
    UI::DamageIndicatorUI* DamageIndicatorUI = nullptr;
    UI::HealUI* HealUI = nullptr;
    UI::BusActiveHPBarUI* BusActiveHpBarUI = nullptr;

    void Construct(Weapons::WeaponChanger* weaponChanger) {
        _weaponChanger = weaponChanger;
        ++_constructCount;
    }

    int constructCount() const { return _constructCount; }

private:
    engine::Ref<Weapons::WeaponChanger>
        _weaponChanger;  // the level player's, held until the reticle takes it
    int _constructCount = 0;
};

}  // namespace CodeBase::UI
