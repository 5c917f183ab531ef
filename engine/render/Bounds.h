#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool Contains(const glm::vec3& p) const {
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
    // The box around a polyline of the given width; a point at `fallback` when there are no points.
    static Bounds AroundLine(const std::vector<glm::vec3>& points, float width, const glm::vec3& fallback) {
        if (points.empty()) return Bounds(fallback, glm::vec3(0.0f));
        Bounds b(points.front(), glm::vec3(0.0f));
        for (const auto& p : points) b.Encapsulate(p);
        b.Expand(width);
        return b;
    }
    // The box around this one after `m` (rotation, scale, translation).
    Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace engine
