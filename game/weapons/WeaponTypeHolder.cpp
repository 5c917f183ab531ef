#include "game/weapons/WeaponTypeHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/weapons/GunParentClass.h"

namespace CodeBase::Weapons {

void WeaponTypeHolder::Awake() {
    if (staticData) weaponClass = staticData->weaponClass;
    else engine::Log::Error("WeaponTypeHolder: " + gameObject()->name() + " has no weapon record");
    gun = GetComponent<GunParentClass>();
}

void WeaponTypeHolder::ActivateWeapon(bool isActive) {
    gameObject()->SetActive(isActive);
    if (engine::GameObject* companion = parent.get()) companion->SetActive(isActive);
    if (!isActive) return;
    engine::Log::Info("Action");
    // Shown first, so a weapon shown for the first time has woken (and found its gun) by now.
    if (!OnWeaponChange.HasSubscribers()) return;
    const OnWeaponChangeEventArgs args{staticData ? staticData->weaponID : 0, gun, staticData.get()};
    OnWeaponChange.Raise(this, args);
}

}  // namespace CodeBase::Weapons
