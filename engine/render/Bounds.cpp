#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // Extents of a rotated box: the absolute matrix applied to the half sizes.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::fabs(m[col][row]) * extents[col];
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

}  // namespace engine
