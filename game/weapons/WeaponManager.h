#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace CodeBase::Weapons {

class GunParentClass;

// Remembers the gun last shown in the level. One per level: a second one created while the first
// lives says so and removes its own object.
class WeaponManager : public engine::Component {
public:
    // The registered manager, or null once it is destroyed (with its level).
    static WeaponManager* Instance() { return _instance.get(); }

    engine::Event<GunParentClass*> OnNewWeaponActivated;

    // The uniqueness check.
    void Awake() override;

    void SetCurrentWeapon(GunParentClass* newWeapon);
    GunParentClass* GetCurrentWeapon() const { return currentWeapon.get(); }

    // The engine's text form of a manager and of its transform: the object's name and the type.
    std::string Text() const;
    std::string TransformText() const;

private:
    static void SetInstance(WeaponManager* manager) { _instance = manager; }

    // Read as absent once its manager is gone, so the next level's manager registers itself.
    static inline engine::Ref<WeaponManager> _instance;
    // Guns live under the player, another root of the level.
    engine::Ref<GunParentClass> currentWeapon;
};

}  // namespace CodeBase::Weapons
