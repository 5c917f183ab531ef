#include "game/weapons/Shotgun.h"

#include "engine/core/Random.h"

namespace CodeBase::Weapons {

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
    if (const auto shot = GunShot::Fire(ShotAim(raycastRange, false))) StartTrail(*shot);
}

}  // namespace CodeBase::Weapons
