/*
 * Turns weapon, shot, reload and movement events into parameters of one weapon animator. Construct
 * has to run before InitNSubscribes, which needs playerMovement to reach the movement events and
 * then lets Update work by setting isStarted. Running is read every frame, while the other states
 * arrive as events. The shot and reload handlers ignore which gun raised the event, so a shot or
 * reload of any gun drives this animator.
 */
#include "game/weapons/PlayerWeaponAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/GunReload.h"

namespace CodeBase::Weapons {

void PlayerWeaponAnimator::Construct(Player::PlayerMain* playerMain) {
    playerMovement = playerMain ? playerMain->playerMovement : nullptr;
    // Reported once here; every write below then quietly skips a missing controller.
    if (!weaponAnimator.get())
        engine::Log::Error("PlayerWeaponAnimator: no weapon animator set on " + gameObject()->name());
}

void PlayerWeaponAnimator::InitNSubscribes() {
    // Once, however often the phase runs: a second subscription would fire every trigger twice.
    WeaponTypeHolder::OnWeaponChange.Unsubscribe(this);
    GunParentClass::OnShoot.Unsubscribe(this);
    GunReload::OnReload.Unsubscribe(this);
    // The component itself is the key of each subscription, which is what lets Unsubscribe find it
    // again.
    WeaponTypeHolder::OnWeaponChange.Subscribe(
        this, [this](WeaponTypeHolder* sender, const WeaponTypeHolder::OnWeaponChangeEventArgs& e) {
            WeaponTypeHolder_OnWeaponChange(sender, e);
        });
    GunParentClass::OnShoot.Subscribe(this,
                                      [this](AmmoId id, GunParentClass* currentGun) { Gun_OnShoot(id, currentGun); });
    GunReload::OnReload.Subscribe(this, [this](GunParentClass* currentGun) { GunReload_OnReload(currentGun); });
    // The movement's events end with the player, as this component does.
    if (Player::PlayerMovement* movement = playerMovement.get()) {
        // Same order as above, removal before subscribing. Without a movement this block is
        // skipped, and the weapon, shot and reload events still work.
        movement->OnStartMove.Unsubscribe(this);
        movement->OnStartMoveForward.Unsubscribe(this);
        movement->OnStopMove.Unsubscribe(this);
        movement->OnStartMove.Subscribe(this, [this](Player::PlayerMovement* s) { PlayerMovement_OnStartMove(s); });
        movement->OnStartMoveForward.Subscribe(
            this, [this](Player::PlayerMovement* s) { PlayerMovement_OnStartMoveForward(s); });
        movement->OnStopMove.Subscribe(this, [this](Player::PlayerMovement* s) { PlayerMovement_OnStopMove(s); });
    }
    isStarted = true;
}

// These three events are static and outlive the component, and their handlers hold a plain pointer
// to it. Left subscribed, they would call into a destroyed object.
void PlayerWeaponAnimator::OnDestroy() {
    WeaponTypeHolder::OnWeaponChange.Unsubscribe(this);
    GunParentClass::OnShoot.Unsubscribe(this);
    GunReload::OnReload.Unsubscribe(this);
}

void PlayerWeaponAnimator::Update() {
    if (!isStarted) return;
    engine::Animator* animator = weaponAnimator.get();
    const Player::PlayerMovement* movement = playerMovement.get();
    if (animator && movement) animator->SetBool("IsRun", movement->GetIsRun());
}

void PlayerWeaponAnimator::WeaponTypeHolder_OnWeaponChange(WeaponTypeHolder*,
                                                           const WeaponTypeHolder::OnWeaponChangeEventArgs& e) {
    engine::Log::Info("CHANGE!");
    // A holder without a record shows its weapon as number 0.
    ChangeWeapon(e.WeaponStaticData ? e.WeaponStaticData->weaponID : 0);
}

// WeaponID says which weapon to show and WeaponChanged marks the switch. The ID stays set, while
// the flag is lowered again by the timed routine started at the end.
void PlayerWeaponAnimator::ChangeWeapon(int weaponID) {
    if (engine::Animator* animator = weaponAnimator.get()) {
        animator->SetInteger("WeaponID", weaponID);
        animator->SetBool("WeaponChanged", true);
    }
    // Routines run only on an active object; while the player is away the flag stays up until
    // the next show.
    if (gameObject()->activeInHierarchy()) StartCoroutine(WeaponAnimatorReset());
}

engine::Routine PlayerWeaponAnimator::WeaponAnimatorReset() {
    co_await engine::WaitForSeconds(kWeaponChangedFor);
    // The animator is fetched again after the wait, since it may have gone in the meantime.
    if (engine::Animator* animator = weaponAnimator.get()) animator->SetBool("WeaponChanged", false);
}

void PlayerWeaponAnimator::Gun_OnShoot(AmmoId, GunParentClass*) {
    if (engine::Animator* animator = weaponAnimator.get()) animator->SetTrigger("Shoot");
}

void PlayerWeaponAnimator::GunReload_OnReload(GunParentClass*) {
    engine::Animator* animator = weaponAnimator.get();
    if (!animator) return;
    // A reload already playing is not started over.
    if (animator->GetCurrentAnimatorStateInfo(0).IsTag(kReloadTag)) return;
    // GunReload raises its event after refilling the magazine, so skipping the trigger leaves out
    // only the animation, not the reload. Only the state of layer 0 decides that.
    animator->SetTrigger("Reload");
}

void PlayerWeaponAnimator::PlayerMovement_OnStartMove(Player::PlayerMovement*) {
    if (engine::Animator* animator = weaponAnimator.get()) animator->SetBool("IsMove", true);
}

// Forward movement has its own flag beside IsMove, and this handler leaves IsMove as it is.
void PlayerWeaponAnimator::PlayerMovement_OnStartMoveForward(Player::PlayerMovement*) {
    if (engine::Animator* animator = weaponAnimator.get()) animator->SetBool("IsMoveForward", true);
}

// One stop event ends both kinds of movement, so both flags are cleared here. Leaving one out
// would keep it up after the player stands still.
void PlayerWeaponAnimator::PlayerMovement_OnStopMove(Player::PlayerMovement*) {
    if (engine::Animator* animator = weaponAnimator.get()) {
        animator->SetBool("IsMove", false);
        animator->SetBool("IsMoveForward", false);
    }
}

}  // namespace CodeBase::Weapons
