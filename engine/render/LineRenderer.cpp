/*
 * Edits a polyline's points and supplies them, and their box, in world space.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index < 0) return;
    // New slots are filled with p, so setting index 5 of a 2-point line puts points 2 to 5 at p.
    if (static_cast<std::size_t>(index) >= positions.size()) positions.resize(index + 1, p);
    positions[index] = p;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    for (const auto& p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    // The wider end sets the margin for the whole line.
    return Bounds::AroundLine(WorldPositions(), std::max(startWidth, endWidth), transform()->position());
}

}  // namespace engine
