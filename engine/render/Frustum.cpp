/*
 * Takes six inward-facing planes from a view-projection matrix and tests boxes and points against
 * them.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // Gribb-Hartmann: each plane is the last row plus or minus one of the others.
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    // glm indexes by column first, so a row is gathered across the four columns.
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    _planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : _planes) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const auto& p : _planes) {
        const glm::vec3 n(p);
        // The box's reach along the normal: a centre 1 outside with a reach of 1.5 still touches.
        // A box outside near a corner can pass every plane, so true means "maybe visible".
        const float r = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + r < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
    for (const auto& p : _planes)
        if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
    return true;
}

}  // namespace engine
