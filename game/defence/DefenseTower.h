#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class ParticleBurst;
class Transform;
}  // namespace engine
namespace CodeBase::Enemy {
class EnemyZombie;
}

namespace CodeBase::Logic::Turrets {

// A tower that picks the nearest zombie around it five times a second, turns to face it and, on
// its own shot timer, damages it directly and draws a short tracer to it. It runs from the moment
// it exists: no level phase drives it.
class DefenseTower : public engine::Component {
public:
    float shootTimerMax = 0.0f;  // 0: one shot per frame
    float attackRadius = 10.0f;
    float damageAmount = 10.0f;
    engine::Ref<engine::ParticleBurst> muzzleFlash;
    engine::Template bulletTrail;
    engine::Transform* shotPoint = nullptr;  // within the tower's own hierarchy

    void Update() override;
    // Tracers are moved by routines of the tower, which end with it: a tower deactivated or
    // destroyed takes the tracers in flight with it.
    void OnDisable() override;

    const glm::vec3& GetMoveDir() const { return moveDir; }
    // A unit vector: the tracer ends one unit from the point above the zombie, mostly towards -z.
    static glm::vec3 GetSpreadDirection();
    // Runs the tracer from where it was made to HitPoint in about 0.06 s, leaves it there 0.06 s more.
    engine::Routine SpawnTrail(engine::Ref<engine::GameObject> trailObject, glm::vec3 HitPoint);

    Enemy::EnemyZombie* GetTarget() const { return targetUnit.get(); }

private:
    void HandleTargetting();
    void HandleShooting();
    void LookOnTarget();
    void BulletTrailInstantiate();
    // The target, when there is one and it stands strictly inside the radius.
    Enemy::EnemyZombie* TargetInRange() const;

    static constexpr float lookForTargetTimerMax = 0.2f;
    static constexpr float kTrailTime = 0.06f;

    engine::Ref<Enemy::EnemyZombie> targetUnit;
    float shootTimer = 0.0f;
    float lookForTargetTimer = 0.0f;
    glm::vec3 moveDir{0.0f};
    std::vector<engine::Ref<engine::GameObject>> _tracers;
    bool _reportedNoHealth = false;
};

}  // namespace CodeBase::Logic::Turrets
