#include "game/weapons/Gun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GunReload.h"

namespace CodeBase::Weapons {

namespace {
// The hit-scan shot has no length limit; the physics clamps it to its own longest ray.
constexpr float kUnlimited = std::numeric_limits<float>::max();
// How far ahead of the camera a missed shot's tracer ends, along the gun.
constexpr float kMissDistance = 10.0f;

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}
}  // namespace

std::string Gun::VectorText(const glm::vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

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
    for (const auto& tracer : _tracersInFlight)
        if (engine::TrailRenderer* t = tracer.get()) engine::Object::Destroy(t->gameObject());
    _tracersInFlight.clear();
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
            zombie->TakeDamageFromRaycast(damageAmount, hit);
            madeImpact = false;
        }
        StartTrail(tracer, hit.point, hit.normal, madeImpact);
        return;
    }
    const glm::vec3 end = ray.origin + GetSpreadDirection() + kMissDistance * NormalizedOrZero(transform()->forward());
    StartTrail(tracer, end, glm::vec3(0.0f), false);
}

engine::TrailRenderer* Gun::MakeTracer() {
    if (bulletTrail.empty() || !shotPoint) return nullptr;
    engine::GameObject* copy =
        engine::Object::Instantiate(bulletTrail, shotPoint->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::TrailRenderer* tracer = copy ? copy->GetComponent<engine::TrailRenderer>() : nullptr;
    if (copy && !tracer) {
        engine::Log::Error("Gun: the tracer template " + bulletTrail.path() + " has no trail");
        engine::Object::Destroy(copy);
    }
    return tracer;
}

void Gun::StartTrail(engine::TrailRenderer* tracer, const glm::vec3& end, const glm::vec3& hitNormal, bool madeImpact) {
    if (!tracer) return;
    std::erase_if(_tracersInFlight, [](const engine::Ref<engine::TrailRenderer>& t) { return !t; });
    _tracersInFlight.emplace_back(tracer);
    StartCoroutine(SpawnTrail(tracer, end, hitNormal, madeImpact));
}

float Gun::GetSpreadViewPort(float spreadAmount) const {
    if (!isSpreadShooting) return 0.5f;
    return engine::Random::Range(0.5f - spreadAmount, spreadAmount + 0.5f);
}

glm::vec3 Gun::GetSpreadDirection() const {
    const glm::vec3 forward = transform()->forward();
    if (!isSpreadShooting) return forward;
    // Drawn in the order x, y, z.
    const float x = engine::Random::Range(-spreadForEmpty.x, spreadForEmpty.x);
    const float y = engine::Random::Range(-spreadForEmpty.y, spreadForEmpty.y);
    const float z = engine::Random::Range(-spreadForEmpty.z, spreadForEmpty.z);
    return NormalizedOrZero(forward + glm::vec3(x, y, z));
}

engine::Routine Gun::SpawnTrail(engine::Ref<engine::TrailRenderer> tracer, glm::vec3 end, glm::vec3 hitNormal,
                                bool madeImpact) {
    engine::TrailRenderer* trail = tracer.get();
    if (!trail) co_return;
    const glm::vec3 start = trail->transform()->position();
    const float distance = glm::length(end - start);
    engine::Log::Info(VectorText(end));
    float remaining = distance;
    const float speed = TracerSpeed();
    // A refused speed lands at once, as does an end point at the start.
    if (speed > 0.0f) {
        while (remaining > 0.0f) {
            trail->transform()->SetPosition(start +
                                            (end - start) * std::clamp(1.0f - remaining / distance, 0.0f, 1.0f));
            remaining -= speed * engine::Time::deltaTime;
            co_await engine::NextFrame();
            trail = tracer.get();
            if (!trail) co_return;
        }
    }
    trail->transform()->SetPosition(end);
    if (madeImpact && !ImpactParticleSystem.empty()) {
        const glm::quat facing = glm::length(hitNormal) > 1e-5f ? engine::Transform::LookRotation(hitNormal)
                                                                : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        engine::Object::Instantiate(ImpactParticleSystem, end, facing);
    }
    engine::Object::Destroy(trail->gameObject(), trail->time);
}

int Gun::GetCurrentGunAmmo() const {
    const Ammo* ammo = ammoSlot.get();
    return ammo ? ammo->GetAmmoMagazine(ammoId) : 0;
}

}  // namespace CodeBase::Weapons
