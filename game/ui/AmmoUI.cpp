#include "game/ui/AmmoUI.h"

namespace CodeBase::UI {

void AmmoUI::UpdateAmmoText(int currentAmmo, int ammoAmount, Weapons::AmmoId ammoId) {
    _lastMagazine = currentAmmo;
    _lastReserve = ammoAmount;
    _lastAmmoId = ammoId;
    ++_updateCount;
}

}  // namespace CodeBase::UI
