#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "game/data/WeaponEnum.h"
#include "game/data/WeaponStaticData.h"

namespace engine {
class GameObject;
}

namespace CodeBase::Weapons {

class GunParentClass;

// Ties a weapon object to its static-data record, shows or hides it, and tells the game when its
// weapon is shown.
class WeaponTypeHolder : public engine::Component {
public:
    struct OnWeaponChangeEventArgs {
        int weaponID = 0;
        GunParentClass* gun = nullptr;
        const ::CodeBase::Weapons::WeaponStaticData* WeaponStaticData = nullptr;
    };

    // Sender: the holder whose weapon is shown. Outlives every level: subscribe with an owner or
    // unsubscribe in OnDestroy.
    static inline engine::StaticEvent<WeaponTypeHolder*, const OnWeaponChangeEventArgs&> OnWeaponChange;

    // Editor values: the weapon's record, and an object shown and hidden with the weapon (it may
    // lie outside the weapon's hierarchy).
    std::shared_ptr<const ::CodeBase::Weapons::WeaponStaticData> staticData;
    engine::Ref<engine::GameObject> parent;

    void Awake() override;
    void ActivateWeapon(bool isActive);

    WeaponEnum GetWeaponEnum() const { return staticData ? staticData->weaponEnum : WeaponEnum{}; }
    int GetWeaponClass() const { return weaponClass; }
    const ::CodeBase::Weapons::WeaponStaticData* WeaponData() const { return staticData.get(); }
    GunParentClass* GetCurrentGun() const { return gun; }

private:
    int weaponClass = 0;
    GunParentClass* gun = nullptr;  // on this object
};

}  // namespace CodeBase::Weapons
