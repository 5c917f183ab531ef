/*
 * Resolves a shot within one call, then shows it over the following frames. Fire casts from the
 * camera through a viewport point, makes the tracer, applies damage and returns where the tracer
 * should end. The gun wraps that result in a Fly routine and passes it to Launch, which records
 * the tracer and starts the routine on the gun. Damage therefore never waits for the tracer. The
 * list of tracers is the only state kept between shots, and DestroyInFlight empties it.
 */
#include "game/weapons/GunShot.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "game/enemies/EnemyHealth.h"

namespace CodeBase::Weapons {

namespace {
// How far ahead of the camera a missed shot's tracer ends, along the gun.
constexpr float kMissDistance = 10.0f;

// A vector no longer than 1e-5 becomes zero, because dividing by such a length would give huge or
// non-numeric components.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// How far along its way a tracer is, frame by frame. Each pace keeps its own arithmetic, so a
// tracer stands where it always stood on every frame.
class TracerProgress {
public:
    TracerProgress(const GunShot::Flight& flight, float distance, float trailTime)
        : _overTrailTime(flight.overTrailTime),
          _speed(flight.speed),
          _distance(distance),
          _trailTime(trailTime),
          _remaining(distance) {}

    // The negated comparisons make a NaN count as arrived, so a bad value cannot keep the loop in
    // Fly running. A distance of 0 at a set speed has also arrived, which keeps Fraction from
    // dividing by zero; call Fraction only while this is false.
    bool Arrived() const {
        if (_overTrailTime) return !(_t < 1.0f);
        return !(_speed > 0.0f) || !(_remaining > 0.0f);
    }
    // With distance 20, speed 100 and a frame of 0.02 s, one step leaves 18, so the fraction is 1
    // - 18/20 = 0.1.
    float Fraction() const { return std::clamp(_overTrailTime ? _t : 1.0f - _remaining / _distance, 0.0f, 1.0f); }
    void Step(float deltaTime) {
        // A trail without a lifetime arrives at once.
        if (_overTrailTime) _t = _trailTime > 0.0f ? _t + deltaTime / _trailTime : 1.0f;
        else _remaining -= _speed * deltaTime;
    }

private:
    bool _overTrailTime;
    float _speed;
    float _distance;
    float _trailTime;
    float _remaining;
    float _t = 0.0f;
};
}  // namespace

// A spread of 0.1 draws between 0.4 and 0.6.
float GunShot::SpreadViewPort(bool isSpreadShooting, float spreadAmount) {
    if (!isSpreadShooting) return 0.5f;
    return engine::Random::Range(0.5f - spreadAmount, spreadAmount + 0.5f);
}

glm::vec3 GunShot::SpreadDirection(const engine::Transform& gun, bool isSpreadShooting,
                                   const glm::vec3& spreadForEmpty) {
    const glm::vec3 forward = gun.forward();
    if (!isSpreadShooting) return forward;
    // Drawn in the order x, y, z.
    const float x = engine::Random::Range(-spreadForEmpty.x, spreadForEmpty.x);
    const float y = engine::Random::Range(-spreadForEmpty.y, spreadForEmpty.y);
    const float z = engine::Random::Range(-spreadForEmpty.z, spreadForEmpty.z);
    // The offset is added as it is, not turned by the gun's rotation. If it cancels forward, the
    // result is zero.
    return NormalizedOrZero(forward + glm::vec3(x, y, z));
}

engine::TrailRenderer* GunShot::MakeTracer(const engine::Template& bulletTrail, const engine::Transform* shotPoint,
                                           std::string_view gunKind) {
    if (bulletTrail.empty() || !shotPoint) return nullptr;
    engine::GameObject* copy =
        engine::Object::Instantiate(bulletTrail, shotPoint->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::TrailRenderer* tracer = copy ? copy->GetComponent<engine::TrailRenderer>() : nullptr;
    // A copy without a trail would have no flight to remove it, so it is destroyed here.
    if (copy && !tracer) {
        engine::Log::Error(std::string(gunKind) + ": the tracer template " + bulletTrail.path() + " has no trail");
        engine::Object::Destroy(copy);
    }
    return tracer;
}

std::optional<GunShot::Shot> GunShot::Fire(const Aim& aim) {
    const engine::Camera* camera = engine::Camera::main();
    // Leaves before any random draw, tracer or damage.
    if (!camera) return std::nullopt;
    // Drawn one after the other: x first, then y.
    const float x = SpreadViewPort(aim.isSpreadShooting, aim.spreadViewPortX);
    const float y = SpreadViewPort(aim.isSpreadShooting, aim.spreadViewPortY);
    const engine::Ray ray = camera->ViewportPointToRay({x, y, 0.0f});

    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(ray.origin, ray.direction, hit, aim.range, aim.layerMask);
    Shot shot;
    // Made for hits and misses alike; a null tracer does not stop the damage below.
    shot.tracer = MakeTracer(aim.bulletTrail, aim.shotPoint, aim.gunKind);
    if (found) {
        shot.madeImpact = true;
        engine::Transform* hitTransform = hit.transform();
        if (auto* zombie = hitTransform ? hitTransform->gameObject()->GetComponent<Enemy::EnemyHealth>() : nullptr) {
            if (aim.namesZombie) engine::Log::Info(zombie->gameObject()->name());
            zombie->TakeDamageFromRaycast(aim.damageAmount, hit);
            shot.madeImpact = false;
        }
        shot.end = hit.point;
        shot.hitNormal = hit.normal;
        return shot;
    }
    // The direction adds up to one unit to the 10 along the gun: without spread the end lies 11
    // units from the ray's origin.
    shot.end = ray.origin + SpreadDirection(*aim.gun, aim.isSpreadShooting, aim.spreadForEmpty) +
               kMissDistance * NormalizedOrZero(aim.gun->forward());
    return shot;
}

// The tracer and flight are taken by value so that they live in the routine across its waits.
engine::Routine GunShot::Fly(engine::Component& gun, engine::Ref<engine::TrailRenderer> tracer, Flight flight) {
    (void)gun;  // the owner: the flight ends with it
    engine::TrailRenderer* trail = tracer.get();
    if (!trail) co_return;
    const float trailTime = trail->time;
    const glm::vec3 start = trail->transform()->position();
    if (flight.logsEnd && engine::Log::IsRead(engine::LogLevel::Info)) engine::Log::Info(VectorText(flight.end));
    TracerProgress progress(flight, glm::length(flight.end - start), trailTime);
    while (!progress.Arrived()) {
        trail->transform()->SetPosition(start + (flight.end - start) * progress.Fraction());
        progress.Step(engine::Time::deltaTime);
        co_await engine::NextFrame();
        // The tracer may have been destroyed during the wait, so the pointer is fetched again
        // before use.
        trail = tracer.get();
        if (!trail) co_return;
    }
    // The loop ends without drawing the last position, so the tracer is set exactly on its end.
    trail->transform()->SetPosition(flight.end);
    if (flight.madeImpact && !flight.impact.empty()) {
        const glm::quat facing = glm::length(flight.hitNormal) > 1e-5f
                                     ? engine::Transform::LookRotation(flight.hitNormal)
                                     : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        engine::GameObject* impact = engine::Object::Instantiate(flight.impact, flight.end, facing);
        // Gone after a while even if its effect never plays out (nothing steps it, or it has nothing to show).
        if (impact && flight.impactLifetime > 0.0f) engine::Object::Destroy(impact, flight.impactLifetime);
    }
    // The object stays for one more trail time, letting the drawn trail run out.
    engine::Object::Destroy(trail->gameObject(), trailTime);
}

std::string GunShot::VectorText(const glm::vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

void GunShot::Launch(engine::Component& gun, engine::TrailRenderer* tracer, engine::Routine flight) {
    if (!tracer) return;
    // Drops tracers that are already gone, so the list does not grow with every shot.
    std::erase_if(_tracersInFlight, [](const engine::Ref<engine::TrailRenderer>& t) { return !t; });
    _tracersInFlight.emplace_back(tracer);
    gun.StartCoroutine(std::move(flight));
}

void GunShot::DestroyInFlight() {
    // Landed tracers still waiting out their trail time are also in the list and go too.
    for (const auto& tracer : _tracersInFlight)
        if (engine::TrailRenderer* t = tracer.get()) engine::Object::Destroy(t->gameObject());
    _tracersInFlight.clear();
}

}  // namespace CodeBase::Weapons
