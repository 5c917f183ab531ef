#pragma once
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/ILocalService.h"
#include "game/architecture/ISavedProgress.h"
#include "game/data/WeaponEnum.h"
#include "game/weapons/AmmoId.h"

namespace CodeBase::Player {
class PlayerMain;
}

namespace CodeBase::Weapons {

class GrenadeThrowAction;
class GunParentClass;
class WeaponChanger;

// The action bar's logic, between its view and the player's weapons: a slot press becomes a
// weapon choice, every shot and reload of any gun an ammunition notice; it counts the bar's own
// health packs and forwards grenade throws to the player.
class ActionPanel : public engine::Component,
                    public Infrastructure::IInitializable,
                    public Infrastructure::ISavedProgress,
                    public Infrastructure::ILocalService {
public:
    struct OnWeaponChoseEventArgs {
        WeaponEnum weaponEnum{};
    };
    struct OnAmmoChangeEventArgs {
        int newAmmoAmount = 0;  // the reserve of the gun that shot or reloaded
    };

    // Each sent with the panel as sender.
    engine::Event<ActionPanel*, const OnWeaponChoseEventArgs&> OnWeaponChose;
    engine::Event<ActionPanel*> OnHealthPackActivate;
    engine::Event<ActionPanel*, const OnAmmoChangeEventArgs&> OnAmmoChange;

    // Editor values: the weapon of each slot, and the packs this bar can give (never saved).
    WeaponEnum slot1WeaponEnum{};
    WeaponEnum slot2WeaponEnum{};
    WeaponEnum slot3WeaponEnum{};
    WeaponEnum slot4WeaponEnum{};
    // HealthPack settings
    int healthPackAmount = 0;

    void Construct(Player::PlayerMain* player);
    void InitNSubscribes() override;
    // The record's action-bar part is neither read nor written here.
    void LoadProgress(Data::PlayerProgress&) override {}
    void UpdateProgress(Data::PlayerProgress&) override {}
    void OnDestroy() override;

    void ActivateSlot(int weaponSlot);
    WeaponEnum CheckSlot(int weaponSlot);
    // The counts of a weapon the player carries; 0 (and an error, once per weapon) for another.
    int GetAmmoAmount(WeaponEnum weaponEnum);
    int GetCurrentGunAmmoMagazine(WeaponEnum weaponEnum);

    void GunParentClass_OnShoot(AmmoId id, GunParentClass* currentGun);
    void GunReload_OnReload(GunParentClass* currentGun);

    void AcitvateHealthPack();
    int GetHealthPackAmount() const { return healthPackAmount; }
    // The grenades left after the attempt; 0 (and an error, once) without the player's thrower.
    int GrenadeThrow();
    int GetGrenadeAmount();

    WeaponEnum GetNewWeaponEnum() const { return newWeaponEnum; }

private:
    // Sets newWeaponEnum for slots 1 to 4; other numbers leave it.
    void ChooseSlot(int weaponSlot);
    GunParentClass* CarriedGun(WeaponEnum weaponEnum);
    GrenadeThrowAction* Thrower();
    void RelayAmmo(GunParentClass* gun);

    WeaponEnum newWeaponEnum{};
    // The player's parts: another root of the level.
    engine::Ref<WeaponChanger> weaponChanger;
    engine::Ref<GrenadeThrowAction> grenadeThrowAction;
    bool _reportedNoThrower = false;
    // Weapons already reported as not carried: the view recounts on every shot.
    std::set<WeaponEnum> _reported;
};

}  // namespace CodeBase::Weapons
