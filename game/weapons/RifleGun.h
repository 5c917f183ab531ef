#pragma once
#include "game/weapons/GunParentClass.h"

namespace CodeBase::Weapons {

// The automatic rifle: the base shot, with its sound played last.
class RifleGun : public GunParentClass {
public:
    void Shoot() override;
};

}  // namespace CodeBase::Weapons
