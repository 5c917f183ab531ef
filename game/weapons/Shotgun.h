#pragma once
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/weapons/GunParentClass.h"

namespace CodeBase::Weapons {

// A shot is 1 + shotgunBullets pellets, each after its own random delay of up to 0.02 s and each
// reaching only raycastRange; one flash, one shell effect, one OnShoot and one round per shot.
class Shotgun : public GunParentClass {
public:
    static constexpr float kMaxDelayBetweenBullets = 0.02f;

    // ShotgunSettings (editor value): extra pellets per shot.
    int shotgunBullets = 0;

    // Sets the started flag, then builds the pellet chain.
    void StartOnLoaded() override;
    void InstantiateBullet() override;
    // Starts one pellet and returns at once.
    void ProcessSpreadTrail() override;

    float GetRandomDelayBetweenBullets() const { return randomDelayBetweenBullets; }

private:
    void SettingShotgunShoot();
    // A pellet is a routine of this gun: it goes when the gun is hidden or destroyed, with its level.
    engine::Routine Pellet(float delay);

    engine::Event<> shotgunShot;
    float randomDelayBetweenBullets = 0.0f;
};

}  // namespace CodeBase::Weapons
