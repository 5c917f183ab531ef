/*
 * Runs a player's gun frame by frame, from input and aim to shot and tracer. Construct must gather
 * the gun's parts and StartOnLoaded must open the gate before Update does anything. Fire by input
 * and auto-fire on a zombie in the sights both end in Shoot and share shootCounter, so one delays
 * the other. Shoot asks for a reload when the magazine is empty; otherwise it calls
 * InstantiateBullet, which a derived gun can replace, and raises OnShoot. The magazine is only
 * read here, never lowered.
 */
#include "game/weapons/GunParentClass.h"

#include <limits>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "game/architecture/AudioService.h"
#include "game/data/WeaponStaticData.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GunReload.h"
#include "game/weapons/WeaponTypeHolder.h"

namespace CodeBase::Weapons {

namespace {
// The hit-scan shot has no length limit; the physics clamps it to its own longest ray.
constexpr float kUnlimited = std::numeric_limits<float>::max();
// Seconds an impact effect stays at most.
constexpr float kImpactLifetime = 2.0f;
}  // namespace

void GunParentClass::Construct(Player::PlayerMain* playerMain, Infrastructure::AudioService* audioService) {
    const std::string& name = gameObject()->name();
    _audioService = audioService;
    playerMovement = playerMain ? playerMain->playerMovement : nullptr;
    weaponTypeHolder = GetComponent<WeaponTypeHolder>();
    const WeaponStaticData* record = weaponTypeHolder ? weaponTypeHolder->WeaponData() : nullptr;
    if (record) AmmoId = record->ammoId;
    else engine::Log::Error("GunParentClass: " + name + " has no WeaponTypeHolder with a weapon record");
    playerInputSystem = transform()->root()->gameObject()->GetComponent<Player::PlayerInputSystem>();
    if (!playerInputSystem) engine::Log::Error("GunParentClass: no PlayerInputSystem on the root of " + name);
    gunReload = GetComponent<GunReload>();
    if (gunReload) gunReload->Construct(record ? record->MagazineMax : 0);
    else engine::Log::Error("GunParentClass: " + name + " has no GunReload");
    if (!ammoSlot) engine::Log::Error("GunParentClass: " + name + " has no ammunition store set");
    FPcamera = engine::Camera::main();
    // Movement and camera are not required: without movement the gun counts as not running, and
    // without a camera it still fires by input but auto-fire never starts.
    _constructed = record && playerInputSystem && gunReload && ammoSlot;
}

void GunParentClass::InitNSubscribes() {
    raycastCounter = raycastCounterMax;
}

void GunParentClass::StartOnLoaded() {
    isStarted = true;
}

void GunParentClass::Update() {
    // The order matters: _constructed vouches for gunReload, which is used right after it without
    // a null test.
    if (!isStarted || !_constructed || gunReload->GetIsReloading()) return;
    InputReload();
    // Running: the reload input only, no shot and no aim test.
    if (const Player::PlayerMovement* movement = playerMovement.get(); movement && movement->GetIsRun()) return;
    ShootOnInput();
    RaycastCounterShoot();
}

void GunParentClass::OnDisable() {
    // The tracers were handed to _shot at launch, so it can remove those still flying when the gun
    // is hidden.
    _shot.DestroyInFlight();
}

void GunParentClass::InputReload() {
    const Player::PlayerInputSystem* input = playerInputSystem.get();
    if (gunReload && input && input->GetReload()) gunReload->Reload(ammoSlot.get(), AmmoId);
}

void GunParentClass::ShootOnInput() {
    const Player::PlayerInputSystem* input = playerInputSystem.get();
    if (!input) return;
    if (!input->GetShoot()) {
        // Releasing the trigger clears the latch that holds a gun without isAutoShooting to one
        // shot per press.
        isShooting = false;
        isShooted = false;
        return;
    }
    // The comparison is strict: after a shot at 10.0 with shootCounterMax 0.25, a frame at exactly
    // 10.25 still waits.
    if (!(engine::Time::time > shootCounter)) return;
    if (!isAutoShooting && isShooted) return;
    Shoot();
    isShooting = true;
    if (!isAutoShooting) isShooted = true;
    // Also when the shot became a reload request: an empty gun asks once per interval.
    shootCounter = engine::Time::time + shootCounterMax;
}

// Auto-fire needs the target held in the sights without a break, since one frame without a hit
// refills the counter. With raycastCounterMax 0.5 and frames of 0.2 s it runs 0.3, 0.1, -0.1 and
// then fires. Below 0 it stops falling, so it stays there and the gun keeps firing at the pace of
// shootCounter.
void GunParentClass::RaycastCounterShoot() {
    const engine::Camera* camera = FPcamera.get();
    isRaycastShoot = camera && engine::Physics::Raycast(camera->transform()->position(), camera->transform()->forward(),
                                                        raycastRange, enemyLayerMask);
    if (!isRaycastShoot) {
        raycastCounter = raycastCounterMax;
        return;
    }
    if (raycastCounter >= 0.0f) raycastCounter -= engine::Time::deltaTime;
    if (raycastCounter <= 0.0f) ShootForRaycast();
}

void GunParentClass::ShootForRaycast() {
    // If input fired earlier in this frame, shootCounter already lies ahead and this second path
    // does not shoot again, given a positive shootCounterMax.
    if (!isRaycastShoot || !(engine::Time::time > shootCounter)) return;
    Shoot();
    shootCounter = engine::Time::time + shootCounterMax;
}

void GunParentClass::Shoot() {
    Ammo* ammo = ammoSlot.get();
    if (!ammo) return;
    if (ammo->GetAmmoMagazine(AmmoId) < 1) {
        if (gunReload) gunReload->Reload(ammo, AmmoId);
        return;
    }
    InstantiateBullet();
    OnShootInvoke();
}

void GunParentClass::OnShootInvoke() {
    if (OnShoot.HasSubscribers()) OnShoot.Raise(AmmoId, this);
}

void GunParentClass::InstantiateBullet() {
    ProcessSpreadTrail();
    if (gunShotFlash) gunShotFlash->Play();
    if (bulletShels) bulletShels->Play();
}

void GunParentClass::ProcessSpreadTrail() {
    // When Fire yields no shot, no tracer starts, but the bursts and OnShoot still follow.
    if (const auto shot = GunShot::Fire(ShotAim(kUnlimited, true))) StartTrail(*shot);
}

GunShot::Aim GunParentClass::ShotAim(float range, bool namesZombie) const {
    return GunShot::AimOf(*this, range, "GunParentClass", namesZombie);
}

void GunParentClass::StartTrail(const GunShot::Shot& shot) {
    _shot.Launch(*this, shot.tracer, SpawnTrail(shot.tracer, shot.end, shot.hitNormal, shot.madeImpact));
}

float GunParentClass::GetSpreadViewPort(float spreadAmount) const {
    return GunShot::SpreadViewPort(isSpreadShooting, spreadAmount);
}

glm::vec3 GunParentClass::GetSpreadDirection() const {
    return GunShot::SpreadDirection(*transform(), isSpreadShooting, spreadForEmpty);
}

engine::Routine GunParentClass::SpawnTrail(engine::Ref<engine::TrailRenderer> tracer, glm::vec3 HitPoint,
                                           glm::vec3 HitNormal, bool madeImpact) {
    // No speed is set, unlike in Gun: overTrailTime is switched on instead, and the impact effect
    // gets a limited life.
    GunShot::Flight flight;
    flight.end = HitPoint;
    flight.hitNormal = HitNormal;
    flight.madeImpact = madeImpact;
    flight.impact = ImpactParticleSystem;
    flight.impactLifetime = kImpactLifetime;
    flight.overTrailTime = true;
    return GunShot::Fly(*this, std::move(tracer), std::move(flight));
}

int GunParentClass::GetCurrentGunAmmoMagazine() const {
    const Ammo* ammo = ammoSlot.get();
    return ammo ? ammo->GetAmmoMagazine(AmmoId) : 0;
}

int GunParentClass::GetCurrentGunAmmoAmount() const {
    const Ammo* ammo = ammoSlot.get();
    return ammo ? ammo->GetAmmo(AmmoId) : 0;
}

// Share of the aim time still to wait: 0.5 left of 2 gives 0.25. It is 1 with no target and can
// dip slightly below 0 once the wait is over. A maximum of 0 or less gives 0 instead of a division
// by zero.
float GunParentClass::RaycastCounterNormalized() const {
    return raycastCounterMax > 0.0f ? raycastCounter / raycastCounterMax : 0.0f;
}

}  // namespace CodeBase::Weapons
