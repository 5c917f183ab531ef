#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/architecture/IInitializable.h"
#include "game/data/AmmoId.h"
#include "game/weapons/WeaponTypeHolder.h"

namespace engine {
class Text;
}

namespace CodeBase::UI {

// The "magazine / reserve" label of the gun in hand: set when a weapon is shown, and by every
// change of that gun's ammunition kind in the store (bound by the ammunition presenter).
class AmmoUI : public engine::Component, public Infrastructure::IInitializable {
public:
    engine::Text* ammoText = nullptr;  // in this view's own hierarchy

    void InitNSubscribes() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void WeaponTypeHolder_OnWeaponChange(Weapons::WeaponTypeHolder* sender,
                                         const Weapons::WeaponTypeHolder::OnWeaponChangeEventArgs& e);
    // A change of another kind than the gun in hand's (shotgun rounds bought with the rifle out)
    // leaves the label alone; before any weapon is shown every change is taken.
    void UpdateAmmoText(int currentAmmo, int ammoAmount, Weapons::AmmoId ammoId);

private:
    void Subscribe();
    void Unsubscribe();
    void Write(int magazine, int reserve);

    // The shown-weapon event is static and outlives the level.
    engine::Event<>::Id _subscription = 0;
    bool _subscribePhaseRan = false;
    bool _weaponShown = false;
    // The kind of the gun in hand; none for a weapon that shows no ammunition.
    std::optional<Weapons::AmmoId> _ammoIdInHand;
};

}  // namespace CodeBase::UI
