/*
 * Links the action bar's view with the player's weapons. Slot numbers are translated into weapons
 * and announced by event, while ammunition and grenade counts are read from the player's parts on
 * request. Shots and reloads arrive through static events shared by all guns, and are passed on as
 * the reserve of the gun concerned. Construct finds the player's parts; without them the counts
 * are 0 and the error is logged once rather than on each query.
 */
#include "game/weapons/ActionPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/EnumNames.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/GrenadeThrowAction.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/GunReload.h"
#include "game/weapons/WeaponChanger.h"

namespace CodeBase::Weapons {

void ActionPanel::Construct(Player::PlayerMain* player) {
    // Without a player both references are cleared, so parts of an earlier one are not kept.
    weaponChanger = player ? player->weaponChanger : nullptr;
    grenadeThrowAction = player ? player->grenadeThrowAction : nullptr;
}

void ActionPanel::InitNSubscribes() {
    // Once, however often the phase runs.
    GunParentClass::OnShoot.Unsubscribe(this);
    GunReload::OnReload.Unsubscribe(this);
    GunParentClass::OnShoot.Subscribe(
        this, [this](AmmoId id, GunParentClass* currentGun) { GunParentClass_OnShoot(id, currentGun); });
    GunReload::OnReload.Subscribe(this, [this](GunParentClass* currentGun) { GunReload_OnReload(currentGun); });
}

void ActionPanel::OnDestroy() {
    // The events are static and outlive this panel; a subscription left behind would call into a
    // destroyed object.
    GunParentClass::OnShoot.Unsubscribe(this);
    GunReload::OnReload.Unsubscribe(this);
}

// The result goes into newWeaponEnum, which ActivateSlot and CheckSlot share. Looking up slot 2
// therefore also changes what GetNewWeaponEnum returns, although no choice is announced.
void ActionPanel::ChooseSlot(int weaponSlot) {
    switch (weaponSlot) {
        case 1:
            newWeaponEnum = slot1WeaponEnum;
            break;
        case 2:
            newWeaponEnum = slot2WeaponEnum;
            break;
        case 3:
            newWeaponEnum = slot3WeaponEnum;
            break;
        case 4:
            newWeaponEnum = slot4WeaponEnum;
            break;
        default:
            break;
    }
}

void ActionPanel::ActivateSlot(int weaponSlot) {
    ChooseSlot(weaponSlot);
    // Another number chooses the weapon last chosen or looked up again.
    if (OnWeaponChose.HasSubscribers()) OnWeaponChose.Raise(this, OnWeaponChoseEventArgs{newWeaponEnum});
}

WeaponEnum ActionPanel::CheckSlot(int weaponSlot) {
    ChooseSlot(weaponSlot);
    return newWeaponEnum;
}

GunParentClass* ActionPanel::CarriedGun(WeaponEnum weaponEnum) {
    const WeaponChanger* changer = weaponChanger.get();
    GunParentClass* gun = changer ? changer->GetWeapon(weaponEnum) : nullptr;
    // insert reports true only for a weapon not yet in the set, so its first failure is logged and
    // later ones stay quiet. The same set serves both messages: a weapon reported for want of a
    // changer is not reported again as not carried.
    if (!gun && _reported.insert(weaponEnum).second)
        engine::Log::Error(changer ? "ActionPanel: the player carries no " + Data::NameOf(weaponEnum) +
                                         "; its counts read 0"
                                   : std::string("ActionPanel: there is no player's WeaponChanger to count the ") +
                                         Data::NameOf(weaponEnum) + "; its counts read 0");
    return gun;
}

int ActionPanel::GetAmmoAmount(WeaponEnum weaponEnum) {
    const GunParentClass* gun = CarriedGun(weaponEnum);
    return gun ? gun->GetCurrentGunAmmoAmount() : 0;
}

int ActionPanel::GetCurrentGunAmmoMagazine(WeaponEnum weaponEnum) {
    const GunParentClass* gun = CarriedGun(weaponEnum);
    return gun ? gun->GetCurrentGunAmmoMagazine() : 0;
}

void ActionPanel::RelayAmmo(GunParentClass* gun) {
    // The older one-class gun reloads through a GunReload that finds no gun beside it: there is
    // no reserve to tell, and the bar's own guns did not change.
    if (!gun || !OnAmmoChange.HasSubscribers()) return;
    // The amount belongs to the gun that raised the event, whichever weapon the bar chose last.
    OnAmmoChange.Raise(this, OnAmmoChangeEventArgs{gun->GetCurrentGunAmmoAmount()});
}

void ActionPanel::GunParentClass_OnShoot(AmmoId, GunParentClass* currentGun) {
    RelayAmmo(currentGun);
}

void ActionPanel::GunReload_OnReload(GunParentClass* currentGun) {
    RelayAmmo(currentGun);
}

void ActionPanel::AcitvateHealthPack() {
    if (healthPackAmount <= 0) return;
    // Listeners run before the count drops: with 3 packs they still read 3 from
    // GetHealthPackAmount, and 2 once this method has returned. The pack is used up even if nobody
    // listens.
    if (OnHealthPackActivate.HasSubscribers()) OnHealthPackActivate.Raise(this);
    --healthPackAmount;
}

// Throwing and counting share this lookup, so together they log a missing thrower once.
GrenadeThrowAction* ActionPanel::Thrower() {
    GrenadeThrowAction* thrower = grenadeThrowAction.get();
    if (!thrower && !_reportedNoThrower) {
        _reportedNoThrower = true;
        engine::Log::Error("ActionPanel: there is no player's GrenadeThrowAction; no grenade is thrown or counted");
    }
    return thrower;
}

int ActionPanel::GrenadeThrow() {
    GrenadeThrowAction* thrower = Thrower();
    return thrower ? thrower->Throw() : 0;
}

int ActionPanel::GetGrenadeAmount() {
    GrenadeThrowAction* thrower = Thrower();
    return thrower ? thrower->GetGrenadeAmount() : 0;
}

}  // namespace CodeBase::Weapons
