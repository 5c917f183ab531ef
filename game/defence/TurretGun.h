#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Transform;
}

namespace CodeBase::Logic::Turrets {

class DefenseTower;

// A gun beside a tower that fires physical bullets along the tower's last aim at a fixed rate,
// whether or not the tower has a target.
class TurretGun : public engine::Component {
public:
    static constexpr int kBulletForce = 4000;

    engine::Ref<DefenseTower> defenseTower;
    engine::Template bullet;
    engine::Transform* shotPoint = nullptr;  // within the gun's own hierarchy
    float shotDelay = 0.0f;

    void Start() override;
    void Update() override;

    float GetShotDelayTimer() const { return shotDelayTimer; }

private:
    void Fire();

    // The game time of the next bullet. It starts at the time the gun starts, so a gun made late in
    // a level does not fire a bullet a frame until it has caught up with the clock.
    float shotDelayTimer = 0.0f;
    bool _reportedBadBullet = false;
};

}  // namespace CodeBase::Logic::Turrets
