/*
 * Keeps a queue of timed positions, oldest at the front, and builds from it the line that bounds()
 * encloses. Step expires points at the front and may append one at the back. Positions adds the
 * live head without storing it, so the line reaches the object between drops.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    _points.clear();  // a re-used object must not streak from where it was last
}

void TrailRenderer::Clear() { _points.clear(); }

void TrailRenderer::Step(double now) {
    while (!_points.empty() && now - _points.front().time > static_cast<double>(time)) _points.pop_front();
    // Expiry has already run, so a trail that stops emitting still fades out.
    if (!emitting || time <= 0.0f) return;
    const glm::vec3 p = transform()->position();
    if (_points.empty()) {
        _points.push_back({p, now});
        return;
    }
    const float moved = glm::distance(_points.back().position, p);
    // The first test keeps a minVertexDistance of 0 from stacking points while the object stands
    // still.
    if (moved > 0.0f && moved >= minVertexDistance) _points.push_back({p, now});
}

std::vector<glm::vec3> TrailRenderer::Positions() const {
    std::vector<glm::vec3> out;
    out.reserve(_points.size() + 1);
    for (const auto& pt : _points) out.push_back(pt.position);
    if (emitting) {
        const glm::vec3 head = transform()->position();
        if (out.empty() || out.back() != head) out.push_back(head);
    }
    return out;
}

Bounds TrailRenderer::bounds() const {
    return Bounds::AroundLine(Positions(), std::max(startWidth, endWidth), transform()->position());
}

}  // namespace engine
