/*
 * Scales a point's offset from the centre until it meets the rectangle's border; a point already
 * inside is pushed out to the border too.
 */
#include "engine/ui/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/vec2.hpp>

namespace engine {

void OffScreenIndicator::PositionAndAngle(glm::vec3& screenPosition, float& angle, const glm::vec3& screenCentre,
                                          const glm::vec3& screenBounds) {
    const bool behind = screenPosition.z < 0.0f;
    glm::vec2 offset(screenPosition.x - screenCentre.x, screenPosition.y - screenCentre.y);
    if (behind) offset = -offset;
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || (offset.x == 0.0f && offset.y == 0.0f))
        offset = glm::vec2(0.0f, behind ? -1.0f : 1.0f);

    angle = std::atan2(offset.y, offset.x);
    // Stretch the offset until it meets the nearer pair of edges.
    const glm::vec2 half(std::abs(screenBounds.x), std::abs(screenBounds.y));
    // With half extents 400 by 300 and an offset of (800, 300) the scales are 0.5 and 1; the
    // smaller gives (400, 150).
    float scale = std::numeric_limits<float>::infinity();
    if (offset.x != 0.0f) scale = std::min(scale, half.x / std::abs(offset.x));
    if (offset.y != 0.0f) scale = std::min(scale, half.y / std::abs(offset.y));
    // When neither axis yields a finite scale, the result falls back to the centre.
    if (!std::isfinite(scale)) scale = 0.0f;
    screenPosition = glm::vec3(screenCentre.x + offset.x * scale, screenCentre.y + offset.y * scale, screenCentre.z);
}

}  // namespace engine
