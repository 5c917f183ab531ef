/*
 * Passes the store's ammunition changes to the label for as long as the presenter lives; if either
 * is null, nothing is bound and nothing needs undoing.
 */
#include "game/ui/AmmoUIPresenter.h"

#include "game/weapons/Ammo.h"

namespace CodeBase::UI {

AmmoUIPresenter::AmmoUIPresenter(AmmoUI* ammoUI, Weapons::Ammo* ammo) : _ammoUI(ammoUI), _ammo(ammo) {
    if (!ammoUI || !ammo) return;
    _subscription = ammo->OnAmmoChanged.Subscribe(ammoUI, [view = ammoUI](int magazine, int reserve, Weapons::AmmoId id) {
        view->UpdateAmmoText(magazine, reserve, id);
    });
}

AmmoUIPresenter::~AmmoUIPresenter() {
    if (_subscription && _ammo) _ammo->OnAmmoChanged.Unsubscribe(_subscription);
}

}  // namespace CodeBase::UI
