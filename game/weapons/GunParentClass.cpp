#include "game/weapons/GunParentClass.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "game/architecture/AudioService.h"
#include "game/data/WeaponStaticData.h"
#include "game/enemies/EnemyHealth.h"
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
// How far ahead of the camera a missed shot's tracer ends, along the gun.
constexpr float kMissDistance = 10.0f;
// Seconds an impact effect stays at most.
constexpr float kImpactLifetime = 2.0f;

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}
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
    _constructed = record && playerInputSystem && gunReload && ammoSlot;
}

void GunParentClass::InitNSubscribes() {
    raycastCounter = raycastCounterMax;
}

void GunParentClass::StartOnLoaded() {
    isStarted = true;
}

void GunParentClass::Update() {
    if (!isStarted || !_constructed || gunReload->GetIsReloading()) return;
    InputReload();
    // Running: the reload input only, no shot and no aim test.
    if (const Player::PlayerMovement* movement = playerMovement.get(); movement && movement->GetIsRun()) return;
    ShootOnInput();
    RaycastCounterShoot();
}

void GunParentClass::OnDisable() {
    for (const auto& tracer : _tracersInFlight)
        if (engine::TrailRenderer* t = tracer.get()) engine::Object::Destroy(t->gameObject());
    _tracersInFlight.clear();
}

void GunParentClass::InputReload() {
    const Player::PlayerInputSystem* input = playerInputSystem.get();
    if (gunReload && input && input->GetReload()) gunReload->Reload(ammoSlot.get(), AmmoId);
}

void GunParentClass::ShootOnInput() {
    const Player::PlayerInputSystem* input = playerInputSystem.get();
    if (!input) return;
    if (!input->GetShoot()) {
        isShooting = false;
        isShooted = false;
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
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Drawn one after the other: x first, then y.
    const float x = GetSpreadViewPort(spreadViewPortX);
    const float y = GetSpreadViewPort(spreadViewPortY);
    const engine::Ray ray = camera->ViewportPointToRay({x, y, 0.0f});

    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(ray.origin, ray.direction, hit, kUnlimited, layerMask);
    engine::TrailRenderer* tracer = MakeTracer();
    if (found) {
        bool madeImpact = true;
        engine::Transform* hitTransform = hit.transform();
        if (auto* zombie = hitTransform ? hitTransform->gameObject()->GetComponent<Enemy::EnemyHealth>() : nullptr) {
            engine::Log::Info(zombie->gameObject()->name());
            zombie->TakeDamageFromRaycast(damageAmount, hit);
            madeImpact = false;
        }
        StartTrail(tracer, hit.point, hit.normal, madeImpact);
        return;
    }
    const glm::vec3 end = ray.origin + GetSpreadDirection() + kMissDistance * NormalizedOrZero(transform()->forward());
    StartTrail(tracer, end, glm::vec3(0.0f), false);
}

engine::TrailRenderer* GunParentClass::MakeTracer() {
    if (bulletTrail.empty() || !shotPoint) return nullptr;
    engine::GameObject* copy =
        engine::Object::Instantiate(bulletTrail, shotPoint->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::TrailRenderer* tracer = copy ? copy->GetComponent<engine::TrailRenderer>() : nullptr;
    if (copy && !tracer) {
        engine::Log::Error("GunParentClass: the tracer template " + bulletTrail.path() + " has no trail");
        engine::Object::Destroy(copy);
    }
    return tracer;
}

void GunParentClass::StartTrail(engine::TrailRenderer* tracer, const glm::vec3& hitPoint, const glm::vec3& hitNormal,
                                bool madeImpact) {
    if (!tracer) return;
    std::erase_if(_tracersInFlight, [](const engine::Ref<engine::TrailRenderer>& t) { return !t; });
    _tracersInFlight.emplace_back(tracer);
    StartCoroutine(SpawnTrail(tracer, hitPoint, hitNormal, madeImpact));
}

float GunParentClass::GetSpreadViewPort(float spreadAmount) const {
    if (!isSpreadShooting) return 0.5f;
    return engine::Random::Range(0.5f - spreadAmount, spreadAmount + 0.5f);
}

glm::vec3 GunParentClass::GetSpreadDirection() const {
    const glm::vec3 forward = transform()->forward();
    if (!isSpreadShooting) return forward;
    // Drawn in the order x, y, z.
    const float x = engine::Random::Range(-spreadForEmpty.x, spreadForEmpty.x);
    const float y = engine::Random::Range(-spreadForEmpty.y, spreadForEmpty.y);
    const float z = engine::Random::Range(-spreadForEmpty.z, spreadForEmpty.z);
    return NormalizedOrZero(forward + glm::vec3(x, y, z));
}

engine::Routine GunParentClass::SpawnTrail(engine::Ref<engine::TrailRenderer> tracer, glm::vec3 HitPoint,
                                           glm::vec3 HitNormal, bool madeImpact) {
    engine::TrailRenderer* trail = tracer.get();
    if (!trail) co_return;
    const float trailTime = trail->time;
    const glm::vec3 start = trail->transform()->position();
    float t = 0.0f;
    while (t < 1.0f) {
        trail->transform()->SetPosition(start + (HitPoint - start) * std::clamp(t, 0.0f, 1.0f));
        // A trail without a lifetime arrives at once.
        t = trailTime > 0.0f ? t + engine::Time::deltaTime / trailTime : 1.0f;
        co_await engine::NextFrame();
        trail = tracer.get();
        if (!trail) co_return;
    }
    trail->transform()->SetPosition(HitPoint);
    if (madeImpact && !ImpactParticleSystem.empty()) {
        const glm::quat facing = glm::length(HitNormal) > 1e-5f ? engine::Transform::LookRotation(HitNormal)
                                                                : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // Gone after a while even if its effect never plays out (nothing steps it, or it has nothing to show).
        if (engine::GameObject* impact = engine::Object::Instantiate(ImpactParticleSystem, HitPoint, facing))
            engine::Object::Destroy(impact, kImpactLifetime);
    }
    engine::Object::Destroy(trail->gameObject(), trailTime);
}

int GunParentClass::GetCurrentGunAmmoMagazine() const {
    const Ammo* ammo = ammoSlot.get();
    return ammo ? ammo->GetAmmoMagazine(AmmoId) : 0;
}

int GunParentClass::GetCurrentGunAmmoAmount() const {
    const Ammo* ammo = ammoSlot.get();
    return ammo ? ammo->GetAmmo(AmmoId) : 0;
}

float GunParentClass::RaycastCounterNormalized() const {
    return raycastCounterMax > 0.0f ? raycastCounter / raycastCounterMax : 0.0f;
}

}  // namespace CodeBase::Weapons
