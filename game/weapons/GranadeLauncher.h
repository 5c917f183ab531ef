#pragma once
#include "engine/core/Template.h"
#include "game/weapons/GunParentClass.h"

namespace CodeBase::Weapons {

// A shot launches a physical shell from the muzzle instead of casting a ray; the base still tests
// the magazine first and raises OnShoot after.
class GranadeLauncher : public GunParentClass {
public:
    // Editor values: the shell (it carries a Granade), and the push a new shell gets.
    engine::Template granadePrefab;
    int forceAmount = 0;

    void InstantiateBullet() override;
};

}  // namespace CodeBase::Weapons
