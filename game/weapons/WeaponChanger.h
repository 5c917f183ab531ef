#pragma once
#include "engine/core/Component.h"

namespace CodeBase::Weapons {

// Shows the chosen weapon on the player. Choosing and showing come with weapon switching; until
// then it is the object the movement and the overlay hold on to.
class WeaponChanger : public engine::Component {};

}  // namespace CodeBase::Weapons
