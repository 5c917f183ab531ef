#pragma once
#include "engine/core/Component.h"
#include "game/data/AmmoId.h"

namespace CodeBase::UI {

// The "magazine / reserve" label. It records the last counts it was given; the text itself is
// filled in with the UI.
class AmmoUI : public engine::Component {
public:
    void UpdateAmmoText(int currentAmmo, int ammoAmount, Weapons::AmmoId ammoId);

    int lastMagazine() const { return _lastMagazine; }
    int lastReserve() const { return _lastReserve; }
    int updateCount() const { return _updateCount; }

private:
    int _lastMagazine = 0;
    int _lastReserve = 0;
    Weapons::AmmoId _lastAmmoId{};
    int _updateCount = 0;
};

}  // namespace CodeBase::UI
