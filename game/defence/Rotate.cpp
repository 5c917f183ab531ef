/*
 * Turns the object each frame by speed times the frame's duration, skipping an angle that is not
 * finite.
 */
#include "game/defence/Rotate.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Update() {
    const float degrees = speed * engine::Time::deltaTime;
    if (!std::isfinite(degrees)) return;
    transform()->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), degrees, engine::Space::Self);
}
