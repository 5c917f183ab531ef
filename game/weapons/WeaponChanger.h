#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"
#include "game/data/WeaponEnum.h"
#include "game/weapons/ActionPanel.h"

namespace engine {
class GameObject;
}

namespace CodeBase::Weapons {

class GunParentClass;
class WeaponTypeHolder;

// Shows one of the player's weapons and hides the rest: the start weapon when the level starts,
// the weapon of an action-bar slot when one is chosen, and two fixed weapons on the keys 1 and 2.
class WeaponChanger : public engine::Component,
                      public Infrastructure::IInitializable,
                      public Infrastructure::IStartable {
public:
    // The gun of the weapon just shown.
    engine::Event<GunParentClass*> OnNewWeaponActivated;

    // Editor values: the start weapon, and the weapon objects in the order of every search and
    // switch. The weapons are the player's own children, held so that one destroyed reads as gone.
    WeaponEnum chosenWeapon{};
    std::vector<engine::Ref<engine::GameObject>> weapons;

    void Construct(ActionPanel* actionPanel);
    void InitNSubscribes() override;
    void StartOnLoaded() override;
    void Update() override;
    void OnDestroy() override;

    void ChangeWeapons(WeaponEnum chosenWeapon);
    void ActionPanel_OnWeaponChose(ActionPanel* sender, const ActionPanel::OnWeaponChoseEventArgs& e);
    // The gun of the first weapon of that kind, or null when the player carries none.
    GunParentClass* GetWeapon(WeaponEnum weaponEnum) const;
    void SetCurrentWeapon(GunParentClass* newWeapon);
    GunParentClass* GetCurrentWeapon() const { return currentWeapon.get(); }

    bool IsStarted() const { return isStarted; }

private:
    // The holder of an entry, or null (with an error) for an entry gone or without one.
    WeaponTypeHolder* HolderOf(std::size_t index) const;

    // The action bar is part of the level hub, another root.
    engine::Ref<ActionPanel> _actionPanel;
    engine::Ref<GunParentClass> currentWeapon;
    bool isStarted = false;
};

}  // namespace CodeBase::Weapons
