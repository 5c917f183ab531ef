/*
 * Writes the magazine and reserve counts of the gun in hand to one label. They arrive by two ways:
 * the static weapon-change event, held only while the view is enabled, and UpdateAmmoText, which
 * drops changes of another kind than the one remembered from the last weapon shown.
 */
#include "game/ui/AmmoUI.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/weapons/GunParentClass.h"

namespace CodeBase::UI {

using Weapons::WeaponTypeHolder;

void AmmoUI::InitNSubscribes() {
    _subscribePhaseRan = true;
    if (isActiveAndEnabled()) Subscribe();
}

void AmmoUI::OnEnable() {
    if (_subscribePhaseRan) Subscribe();
}

void AmmoUI::OnDisable() {
    Unsubscribe();
}

void AmmoUI::OnDestroy() {
    Unsubscribe();
}

void AmmoUI::Subscribe() {
    // InitNSubscribes and OnEnable both lead here, so an id already held must stop a second
    // subscription.
    if (_subscription) return;
    _subscription = WeaponTypeHolder::OnWeaponChange.Subscribe(
        this, [this](WeaponTypeHolder* sender, const WeaponTypeHolder::OnWeaponChangeEventArgs& e) {
            WeaponTypeHolder_OnWeaponChange(sender, e);
        });
}

void AmmoUI::Unsubscribe() {
    if (!_subscription) return;
    WeaponTypeHolder::OnWeaponChange.Unsubscribe(_subscription);
    _subscription = 0;
}

void AmmoUI::WeaponTypeHolder_OnWeaponChange(WeaponTypeHolder* /*sender*/,
                                             const WeaponTypeHolder::OnWeaponChangeEventArgs& e) {
    _weaponShown = true;
    // A weapon without a record or a gun counts as one that shows no ammunition.
    if (!e.WeaponStaticData || e.WeaponStaticData->weaponID == 0 || !e.gun) {
        // An empty kind equals no ammoId, so UpdateAmmoText leaves "0 / 0" standing until a gun is
        // shown again.
        _ammoIdInHand.reset();
        Write(0, 0);
        return;
    }
    _ammoIdInHand = e.gun->GetAmmoId();
    Write(e.gun->GetCurrentGunAmmoMagazine(), e.gun->GetCurrentGunAmmoAmount());
}

void AmmoUI::UpdateAmmoText(int currentAmmo, int ammoAmount, Weapons::AmmoId ammoId) {
    if (_weaponShown && _ammoIdInHand != ammoId) return;
    Write(currentAmmo, ammoAmount);
}

void AmmoUI::Write(int magazine, int reserve) {
    if (ammoText) ammoText->SetText(std::to_string(magazine) + " / " + std::to_string(reserve));
}

}  // namespace CodeBase::UI
