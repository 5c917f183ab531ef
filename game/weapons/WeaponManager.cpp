/*
 * Registers one manager for others to reach through Instance, and passes on each gun it is given.
 * The gun is stored before the event is raised, so a listener calling GetCurrentWeapon gets the
 * new one.
 */
#include "game/weapons/WeaponManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/weapons/GunParentClass.h"

namespace CodeBase::Weapons {

std::string WeaponManager::Text() const {
    return gameObject()->name() + " (CodeBase::Weapons::WeaponManager)";
}

std::string WeaponManager::TransformText() const {
    return gameObject()->name() + " (engine::Transform)";
}

void WeaponManager::Awake() {
    if (WeaponManager* registered = Instance(); registered && registered != this) {
        engine::Log::Error("There's more than one WeaponManager! " + TransformText() + " - " + registered->Text());
        engine::Object::Destroy(gameObject());
        // Leaves before SetInstance, so the first manager stays registered.
        return;
    }
    SetInstance(this);
}

void WeaponManager::SetCurrentWeapon(GunParentClass* newWeapon) {
    engine::Log::Info("SetGun");
    currentWeapon = newWeapon;
    OnNewWeaponActivated.Raise(newWeapon);
}

}  // namespace CodeBase::Weapons
