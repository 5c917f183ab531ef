#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}
namespace CodeBase::Logic::Turrets {
class DefenseTower;
class TurretGun;
}  // namespace CodeBase::Logic::Turrets

namespace content {

// Registers the tower's tracer and the turret gun's bullet.
void RegisterTowerTemplates();

namespace defence {

constexpr const char* kBulletTrailTemplate = "Defence/BulletTrail";
constexpr const char* kTurretBulletTemplate = "Defence/TurretBullet";

// Editor values of the towers and the turret gun.
struct TowerTuning {
    static constexpr float shootTimerMax = 0.6f;
    static constexpr float attackRadius = 14.0f;
    static constexpr float damageAmount = 10.0f;
    static constexpr float shotDelay = 0.5f;
    static constexpr float bulletDamage = 15.0f;
    // 4000 N over one 0.02 s physics step: 80 m/s.
    static constexpr float bulletMass = 1.0f;
    static constexpr float bulletRadius = 0.05f;
    static constexpr float bulletLifetime = 3.0f;
    // Where the muzzles sit above the ground the towers stand on.
    static constexpr float towerMuzzleHeight = 2.1f;
    static constexpr float gunMuzzleHeight = 1.1f;
};

struct TowerPlacement {
    glm::vec3 towerA{0.0f};
    glm::vec3 towerB{0.0f};
    // Beside tower A, whose aim it follows: its bullets fly parallel to that tower's line of sight,
    // so the nearer it stands to tower A, the better it hits.
    glm::vec3 turretGun{0.0f};
};

struct DefenceTowers {
    CodeBase::Logic::Turrets::DefenseTower* towerA = nullptr;
    CodeBase::Logic::Turrets::DefenseTower* towerB = nullptr;
    CodeBase::Logic::Turrets::TurretGun* turretGun = nullptr;
};

// Two towers and a turret gun standing on the ground at the given points (under `parent`, or at the
// scene's root). They run from the moment they exist.
DefenceTowers AddDefenceTowers(engine::Transform* parent, const TowerPlacement& placement);

}  // namespace defence
}  // namespace content
