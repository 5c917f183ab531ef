#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/architecture/IInitializable.h"
#include "game/weapons/AmmoId.h"
#include "game/weapons/WeaponTypeHolder.h"

namespace engine {
class Animator;
}
namespace CodeBase::Player {
class PlayerMain;
class PlayerMovement;
}  // namespace CodeBase::Player

namespace CodeBase::Weapons {

class GunParentClass;

// Drives the weapon's animation controller from the game: a weapon shown, a shot, a reload, the
// player starting or stopping to move, and running.
class PlayerWeaponAnimator : public engine::Component, public Infrastructure::IInitializable {
public:
    // How long "WeaponChanged" stays up after a weapon is shown.
    static constexpr float kWeaponChangedFor = 0.2f;
    static constexpr const char* kReloadTag = "Reload";

    // Editor value: the animator on the weapon holder.
    engine::Ref<engine::Animator> weaponAnimator;

    void Construct(Player::PlayerMain* playerMain);
    void InitNSubscribes() override;
    void Update() override;
    void OnDestroy() override;

    void WeaponTypeHolder_OnWeaponChange(WeaponTypeHolder* sender, const WeaponTypeHolder::OnWeaponChangeEventArgs& e);
    void ChangeWeapon(int weaponID);
    void Gun_OnShoot(AmmoId ammoId, GunParentClass* currentGun);
    void GunReload_OnReload(GunParentClass* currentGun);
    void PlayerMovement_OnStartMove(Player::PlayerMovement* sender);
    void PlayerMovement_OnStartMoveForward(Player::PlayerMovement* sender);
    void PlayerMovement_OnStopMove(Player::PlayerMovement* sender);

    bool GetIsStarted() const { return isStarted; }

private:
    engine::Routine WeaponAnimatorReset();

    engine::Ref<Player::PlayerMovement> playerMovement;
    bool isStarted = false;
};

}  // namespace CodeBase::Weapons
