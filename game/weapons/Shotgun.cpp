#include "game/weapons/Shotgun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "game/enemies/EnemyHealth.h"

namespace CodeBase::Weapons {

namespace {
// How far ahead of the camera a missed pellet's tracer ends, along the gun.
constexpr float kMissDistance = 10.0f;

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}
}  // namespace

void Shotgun::StartOnLoaded() {
    GunParentClass::StartOnLoaded();
    SettingShotgunShoot();
}

void Shotgun::SettingShotgunShoot() {
    // Built afresh: a second start phase must not double the pellets.
    shotgunShot.Clear();
    for (int i = 0; i < shotgunBullets; ++i) shotgunShot.Subscribe(this, [this] { ProcessSpreadTrail(); });
}

void Shotgun::InstantiateBullet() {
    GunParentClass::InstantiateBullet();
    shotgunShot.Raise();
}

void Shotgun::ProcessSpreadTrail() {
    // Drawn first: each pellet draws its delay, then (when it fires) x, y and on a miss the spread.
    randomDelayBetweenBullets = engine::Random::Range(0.0f, kMaxDelayBetweenBullets);
    StartCoroutine(Pellet(randomDelayBetweenBullets));
}

engine::Routine Shotgun::Pellet(float delay) {
    co_await engine::WaitForSeconds(delay);

    bool madeImpact = true;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) co_return;
    const float x = GetSpreadViewPort(spreadViewPortX);
    const float y = GetSpreadViewPort(spreadViewPortY);
    const engine::Ray ray = camera->ViewportPointToRay({x, y, 0.0f});

    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(ray.origin, ray.direction, hit, raycastRange, layerMask);
    engine::TrailRenderer* tracer = MakeTracer();
    if (found) {
        engine::Transform* hitTransform = hit.transform();
        if (auto* zombie = hitTransform ? hitTransform->gameObject()->GetComponent<Enemy::EnemyHealth>() : nullptr) {
            zombie->TakeDamageFromRaycast(damageAmount, hit);
            madeImpact = false;
        }
        StartTrail(tracer, hit.point, hit.normal, madeImpact);
        co_return;
    }
    const glm::vec3 end = ray.origin + GetSpreadDirection() + kMissDistance * NormalizedOrZero(transform()->forward());
    StartTrail(tracer, end, glm::vec3(0.0f), false);
}

}  // namespace CodeBase::Weapons
