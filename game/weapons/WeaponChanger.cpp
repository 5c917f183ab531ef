/*
 * Keys, action-bar choices and the level's start all end in ChangeWeapons, which hides every
 * listed weapon and then shows those of the chosen kind. Showing goes through WeaponTypeHolder,
 * whose static event fires first; WeaponManager then records the gun, and OnNewWeaponActivated is
 * raised last. The panel subscription made in InitNSubscribes is dropped in OnDestroy.
 */
#include "game/weapons/WeaponChanger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "game/data/EnumNames.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponTypeHolder.h"

namespace CodeBase::Weapons {

void WeaponChanger::Construct(ActionPanel* actionPanel) {
    _actionPanel = actionPanel;
}

void WeaponChanger::InitNSubscribes() {
    ActionPanel* panel = _actionPanel.get();
    if (!panel) return;
    // Once, however often the phase runs: two subscriptions would switch twice per choice.
    panel->OnWeaponChose.Unsubscribe(this);
    panel->OnWeaponChose.Subscribe(this, [this](ActionPanel* sender, const ActionPanel::OnWeaponChoseEventArgs& e) {
        ActionPanel_OnWeaponChose(sender, e);
    });
}

void WeaponChanger::StartOnLoaded() {
    // The flag is set after this first switch, so Update ignores the keys until the start weapon
    // has been shown.
    ChangeWeapons(chosenWeapon);
    isStarted = true;
}

void WeaponChanger::Update() {
    if (!isStarted || engine::InputGate::Held()) return;
    // Both keys are read every frame: both in one frame switch twice and end on the second.
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) {
        engine::Log::Info("1");
        ChangeWeapons(WeaponEnum::M16_Gun);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha2)) {
        engine::Log::Info("2");
        ChangeWeapons(WeaponEnum::shotgun);
    }
}

void WeaponChanger::OnDestroy() {
    if (ActionPanel* panel = _actionPanel.get()) panel->OnWeaponChose.Unsubscribe(this);
}

// The index is not checked: callers must keep it below weapons.size().
WeaponTypeHolder* WeaponChanger::HolderOf(std::size_t index) const {
    engine::GameObject* weapon = weapons[index].get();
    if (!weapon) {
        engine::Log::Error("WeaponChanger: weapon " + std::to_string(index) + " of " + gameObject()->name() +
                           " is missing or destroyed");
        return nullptr;
    }
    auto* holder = weapon->GetComponent<WeaponTypeHolder>();
    if (!holder) engine::Log::Error("WeaponChanger: the weapon " + weapon->name() + " has no WeaponTypeHolder");
    return holder;
}

// With no weapon of the chosen kind, all stay hidden and neither the manager nor the event hears
// of it.
void WeaponChanger::ChangeWeapons(WeaponEnum chosen) {
    // Every weapon hidden first, the one about to be shown too, so it is shown afresh.
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (WeaponTypeHolder* holder = HolderOf(i)) holder->ActivateWeapon(false);

    // A separate pass, because two weapons may share a companion object: hiding a later entry
    // would switch it off again. It looks holders up directly, since HolderOf has already logged
    // the bad entries.
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        engine::GameObject* weapon = weapons[i].get();
        WeaponTypeHolder* holder = weapon ? weapon->GetComponent<WeaponTypeHolder>() : nullptr;
        if (!holder || holder->GetWeaponEnum() != chosen) continue;
        holder->ActivateWeapon(true);
        // A subscriber of the show may have taken the weapon away.
        weapon = weapons[i].get();
        GunParentClass* gun = weapon ? weapon->GetComponent<GunParentClass>() : nullptr;
        if (WeaponManager* manager = WeaponManager::Instance()) manager->SetCurrentWeapon(gun);
        else
            engine::Log::Error("WeaponChanger: there is no WeaponManager in the level to record the " +
                               Data::NameOf(chosen));
        // Raised even without a manager, and with null when the weapon has no gun, so subscribers
        // must check. Two entries of one kind raise it twice, and the manager keeps the later gun,
        // while GetWeapon returns the first.
        OnNewWeaponActivated.Raise(gun);
    }
}

void WeaponChanger::ActionPanel_OnWeaponChose(ActionPanel*, const ActionPanel::OnWeaponChoseEventArgs& e) {
    ChangeWeapons(e.weaponEnum);
}

GunParentClass* WeaponChanger::GetWeapon(WeaponEnum weaponEnum) const {
    for (const auto& entry : weapons) {
        engine::GameObject* weapon = entry.get();
        const WeaponTypeHolder* holder = weapon ? weapon->GetComponent<WeaponTypeHolder>() : nullptr;
        if (holder && holder->GetWeaponEnum() == weaponEnum) return weapon->GetComponent<GunParentClass>();
    }
    return nullptr;
}

// Shows and hides nothing. This is the one place that writes currentWeapon; ChangeWeapons records
// its gun in WeaponManager instead.
void WeaponChanger::SetCurrentWeapon(GunParentClass* newWeapon) {
    engine::Log::Info("SetGun");
    currentWeapon = newWeapon;
    OnNewWeaponActivated.Raise(newWeapon);
}

}  // namespace CodeBase::Weapons
