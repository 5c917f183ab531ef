#include "game/defence/DefenseTower.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleBurst.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyZombie.h"

namespace CodeBase::Logic::Turrets {

namespace {
const glm::vec3 kTracerAim{0.0f, 1.2f, 0.0f};  // about a zombie's chest
constexpr float kMinAim = 1e-5f;
}  // namespace

void DefenseTower::Update() {
    // Paused: nothing advances (a tower shooting every frame would otherwise go on firing).
    if (engine::Time::deltaTime <= 0.0f) return;
    HandleTargetting();
    HandleShooting();
    LookOnTarget();
}

// Colliders in the order the query gives them; a candidate replaces the target only when it is
// strictly nearer, so a tie keeps the one found first and a target that walked out of the radius
// stays the target until a nearer zombie shows up or it is destroyed.
void DefenseTower::HandleTargetting() {
    lookForTargetTimer -= engine::Time::deltaTime;
    if (!(lookForTargetTimer < 0.0f)) return;
    lookForTargetTimer += lookForTargetTimerMax;

    const glm::vec3 position = transform()->position();
    for (const engine::Ref<engine::Collider>& ref : engine::Physics::OverlapSphere(position, attackRadius)) {
        engine::Collider* collider = ref.get();
        if (!collider) continue;
        auto* candidate = collider->gameObject()->GetComponent<Enemy::EnemyZombie>();
        if (!candidate) continue;
        Enemy::EnemyZombie* current = targetUnit.get();
        if (!current || glm::distance(candidate->transform()->position(), position) <
                            glm::distance(current->transform()->position(), position))
            targetUnit = candidate;
    }
}

Enemy::EnemyZombie* DefenseTower::TargetInRange() const {
    Enemy::EnemyZombie* target = targetUnit.get();
    if (!target) return nullptr;
    return glm::distance(target->transform()->position(), transform()->position()) < attackRadius ? target : nullptr;
}

// The timer is rewound whether or not a shot follows, and by one period only: one shot a frame at most.
void DefenseTower::HandleShooting() {
    shootTimer -= engine::Time::deltaTime;
    if (shootTimer > 0.0f) return;
    shootTimer += shootTimerMax;
    Enemy::EnemyZombie* target = TargetInRange();
    if (!target) return;
    // A zombie killed here is removed at the end of the frame, so the tracer can still use it.
    if (auto* health = target->gameObject()->GetComponent<Enemy::EnemyHealth>()) {
        health->TakeDamage(damageAmount);
    } else {
        // A zombie template fault: the tower still fires, it just cannot hurt that one.
        if (!_reportedNoHealth)
            engine::Log::Error("DefenseTower: the zombie \"" + target->gameObject()->name() + "\" has no EnemyHealth");
        _reportedNoHealth = true;
    }
    BulletTrailInstantiate();
}

void DefenseTower::BulletTrailInstantiate() {
    Enemy::EnemyZombie* target = targetUnit.get();
    if (!target) return;
    const glm::vec3 start = shotPoint ? shotPoint->position() : transform()->position();
    engine::GameObject* trail =
        bulletTrail.empty() ? nullptr : engine::Object::Instantiate(bulletTrail, start, glm::quat(1, 0, 0, 0));
    if (engine::ParticleBurst* flash = muzzleFlash.get()) flash->Play();
    if (!trail) return;
    std::erase_if(_tracers, [](const engine::Ref<engine::GameObject>& t) { return !t; });
    _tracers.emplace_back(trail);
    const glm::vec3 hitPoint = target->transform()->position() + kTracerAim + GetSpreadDirection();
    StartCoroutine(SpawnTrail(trail, hitPoint));
}

void DefenseTower::OnDisable() {
    for (const auto& tracer : _tracers)
        if (engine::GameObject* t = tracer.get()) engine::Object::Destroy(t);
    _tracers.clear();
}

glm::vec3 DefenseTower::GetSpreadDirection() {
    const float u = engine::Random::Range(-0.01f, 0.01f);
    const float v = engine::Random::Range(-0.02f, 0.02f);
    return glm::normalize(glm::vec3(u, v, -0.01f));
}

engine::Routine DefenseTower::SpawnTrail(engine::Ref<engine::GameObject> trailObject, glm::vec3 HitPoint) {
    engine::GameObject* trail = trailObject.get();
    if (!trail) co_return;
    const glm::vec3 start = trail->transform()->position();
    float t = 0.0f;
    while (t < 1.0f) {
        trail->transform()->SetPosition(start + (HitPoint - start) * std::clamp(t, 0.0f, 1.0f));
        t += engine::Time::deltaTime / kTrailTime;
        co_await engine::NextFrame();
        trail = trailObject.get();
        if (!trail) co_return;
    }
    trail->transform()->SetPosition(HitPoint);
    engine::Object::Destroy(trail, kTrailTime);
}

// Upright: only the horizontal part of the aim turns the tower. A target straight above or below
// leaves no horizontal part, and the tower keeps its heading rather than take a rotation made of NaN.
void DefenseTower::LookOnTarget() {
    Enemy::EnemyZombie* target = TargetInRange();
    if (!target) return;
    const glm::vec3 toTarget = target->transform()->position() - transform()->position();
    const float length = glm::length(toTarget);
    moveDir = length > kMinAim ? toTarget / length : glm::vec3(0.0f);
    const glm::vec3 flat(moveDir.x, 0.0f, moveDir.z);
    if (glm::dot(flat, flat) < kMinAim * kMinAim) return;
    transform()->SetRotation(engine::Transform::LookRotation(flat, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace CodeBase::Logic::Turrets
