#pragma once
#include <glm/glm.hpp>

#include "game/data/ZombieType.h"

namespace engine {
class GameObject;
}

namespace content::enemies {

enum class Family { Plain, Soldier, Builder, Fireman };

// Colours that tell the families apart at a glance, and a variant's shade within its family.
struct Look {
    glm::vec4 skin, shirt, trousers, boots;
    glm::vec4 hat;   // alpha 0: bare head
    glm::vec4 trim;  // stripes, belt or vest edge; alpha 0: none
};

Family FamilyOf(CodeBase::Enemy::ZombieType type);
Look LookOf(Family family, int variant);

// Arms held forward, as zombies do; the clips move them from there.
constexpr float kArmForward = -80.0f;

// The waves draw every zombie at 0.6 to 0.8 of its template's size; the body is built this much
// larger than a person so that at the middle size it stands as tall as the player, and even the
// smallest meets the player's eyes with its head. Every length of the body, its ragdoll and its
// clips is given at a person's size and multiplied by this.
constexpr float kBodySize = 1.6f;

// The body of primitives on its named skeleton under "Hips", every object on `layer`; the zombie
// and its ragdoll share it, so their bones have the same names, places and looks. Returns the hips.
engine::GameObject* Skeleton(engine::GameObject& root, const Look& look, Family family, int layer);

}  // namespace content::enemies
