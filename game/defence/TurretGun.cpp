#include "game/defence/TurretGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/defence/DefenseTower.h"
#include "game/defence/TurretBullet.h"

namespace CodeBase::Logic::Turrets {

void TurretGun::Start() {
    shotDelayTimer = static_cast<float>(engine::Time::time);
}

// One bullet a frame at most, even when the clock has run ahead by several delays.
void TurretGun::Update() {
    if (!(static_cast<float>(engine::Time::time) > shotDelayTimer)) return;
    shotDelayTimer += shotDelay;
    Fire();
}

void TurretGun::Fire() {
    const glm::vec3 position = shotPoint ? shotPoint->position() : transform()->position();
    engine::GameObject* shot = engine::Object::Instantiate(bullet, position, transform()->rotation());
    if (!shot) return;
    auto* turretBullet = shot->GetComponent<TurretBullet>();
    if (!turretBullet) {
        // Nothing would ever remove it.
        if (!_reportedBadBullet)
            engine::Log::Error("TurretGun: the bullet template \"" + bullet.path() + "\" has no TurretBullet");
        _reportedBadBullet = true;
        engine::Object::Destroy(shot);
        return;
    }
    // Before the tower's first aim the direction is zero: the bullet gets no push.
    const DefenseTower* tower = defenseTower.get();
    turretBullet->SetAddForceAmount(tower ? tower->GetMoveDir() : glm::vec3(0.0f), kBulletForce);
}

}  // namespace CodeBase::Logic::Turrets
