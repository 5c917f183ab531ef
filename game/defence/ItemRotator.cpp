/*
 * Scales the turn by frame time, so 90 degrees per second over 0.02 s turns 1.8 degrees.
 */
#include "game/defence/ItemRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace CodeBase::Logic::ResourcesLoot {

void ItemRotator::Update() {
    transform()->Rotate(glm::vec3(0.0f, 0.0f, 1.0f), rotateSpeed * engine::Time::deltaTime, engine::Space::Self);
}

}  // namespace CodeBase::Logic::ResourcesLoot
