#include "game/weapons/Gun.h"

#include <limits>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GunReload.h"

namespace CodeBase::Weapons {

namespace {
// The hit-scan shot has no length limit; the physics clamps it to its own longest ray.
constexpr float kUnlimited = std::numeric_limits<float>::max();
}  // namespace

void Gun::Awake() {
    FPcamera = engine::Camera::main();
    raycastShootCounterMax = shootCounterMax;
    raycastCounter = raycastCounterMax;
    // A speed of 0 or less (or not a number) would keep every tracer in the air for good.
    _tracerSpeedRefused = !(bulletSpeed > 0.0f);
    if (_tracerSpeedRefused)
        engine::Log::Error("Gun: \"" + gameObject()->name() + "\" has bulletSpeed " + std::to_string(bulletSpeed) +
                           "; a tracer needs a speed above 0, so its tracers land at once");
}

void Gun::Start() {
    playerInputSystem = transform()->root()->gameObject()->GetComponent<Player::PlayerInputSystem>();
    gunReload = GetComponent<GunReload>();
    if (!playerInputSystem)
        engine::Log::Error("Gun: no PlayerInputSystem on the root of \"" + gameObject()->name() + "\"");
}

void Gun::Construct(Player::PlayerMain* playerMain) {
    playerMovement = playerMain ? playerMain->playerMovement : nullptr;
}

void Gun::Inject(engine::di::Container& container) {
    Construct(container.Resolve<Player::PlayerMain>());
}

void Gun::Update() {
    if (!gunReload) {
        // Without its reload the gun cannot refill or tell it is busy: it stays idle.
        if (!_reportedMissingReload)
            engine::Log::Error("Gun: \"" + gameObject()->name() + "\" has no GunReload beside it");
        _reportedMissingReload = true;
        return;
    }
    if (gunReload->GetIsReloading()) return;
    const Player::PlayerInputSystem* input = playerInputSystem.get();
    if (input && input->GetReload()) gunReload->Reload(ammoSlot.get(), ammoId);
    // Running: the reload input only, no shot and no aim test.
    if (const Player::PlayerMovement* movement = playerMovement.get(); movement && movement->GetIsRun()) return;
    ShootOnInput();
    RaycastCounterShoot();
}

void Gun::OnDisable() {
    _shot.DestroyInFlight();
}

void Gun::ShootOnInput() {
    const Player::PlayerInputSystem* input = playerInputSystem.get();
    if (!input) return;
    if (!input->GetShoot()) {
        isShooting = false;
        isShooted = false;
        engine::Log::Info(std::string("Else,") + (isShooted ? "true" : "false"));
        return;
    }
    if (!(engine::Time::time > shootCounter)) return;
    if (!isAutoShooting && isShooted) return;
    Shoot();
    isShooting = true;
    if (!isAutoShooting) isShooted = true;
    // Also when the shot became a reload request: an empty gun asks once per interval.
    shootCounter = engine::Time::time + shootCounterMax;
}

void Gun::RaycastCounterShoot() {
    const engine::Camera* camera = FPcamera.get();
    isRaycastShoot = camera && engine::Physics::Raycast(camera->transform()->position(), camera->transform()->forward(),
                                                        raycastRange, enemyLayerMask);
    if (!isRaycastShoot) {
        raycastCounter = raycastCounterMax;
        return;
    }
    // No lower stop: the counter runs on below 0 for as long as a zombie stays in the sights.
    raycastCounter -= engine::Time::deltaTime;
    if (raycastCounter <= 0.0f) ShootForRaycast();
}

void Gun::ShootForRaycast() {
    if (!isRaycastShoot || !(engine::Time::time > raycastShootCounter)) return;
    Shoot();
    raycastShootCounter = engine::Time::time + raycastShootCounterMax;
}

void Gun::Shoot() {
    Ammo* ammo = ammoSlot.get();
    if (!ammo) return;
    if (ammo->GetAmmoMagazine(ammoId) <= 0) {
        gunReload->Reload(ammo, ammoId);
        return;
    }
    ProcessSpreadTrail();
    if (OnShoot.HasSubscribers()) OnShoot.Raise(ammoId, this);
    if (gunShotFlash) gunShotFlash->Play();
    if (bulletShels) bulletShels->Play();
}

void Gun::ProcessSpreadTrail() {
    if (const auto shot = GunShot::Fire(GunShot::AimOf(*this, kUnlimited, "Gun", false))) StartTrail(*shot);
}

void Gun::StartTrail(const GunShot::Shot& shot) {
    _shot.Launch(*this, shot.tracer, SpawnTrail(shot.tracer, shot.end, shot.hitNormal, shot.madeImpact));
}

float Gun::GetSpreadViewPort(float spreadAmount) const {
    return GunShot::SpreadViewPort(isSpreadShooting, spreadAmount);
}

glm::vec3 Gun::GetSpreadDirection() const {
    return GunShot::SpreadDirection(*transform(), isSpreadShooting, spreadForEmpty);
}

engine::Routine Gun::SpawnTrail(engine::Ref<engine::TrailRenderer> tracer, glm::vec3 end, glm::vec3 hitNormal,
                                bool madeImpact) {
    GunShot::Flight flight;
    flight.end = end;
    flight.hitNormal = hitNormal;
    flight.madeImpact = madeImpact;
    flight.impact = ImpactParticleSystem;
    // A refused speed lands at once, as does an end point at the start.
    flight.speed = TracerSpeed();
    flight.logsEnd = true;
    return GunShot::Fly(*this, std::move(tracer), std::move(flight));
}

int Gun::GetCurrentGunAmmo() const {
    const Ammo* ammo = ammoSlot.get();
    return ammo ? ammo->GetAmmoMagazine(ammoId) : 0;
}

}  // namespace CodeBase::Weapons
