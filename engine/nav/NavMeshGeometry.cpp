/*
 * Collects the input of a navmesh bake in flat arrays: vertices, triangle indices and one obstacle
 * flag per triangle, plus a list of convex solids. AddTriangles and AddSolid do the storing, and
 * AddBox and AddQuad reduce their shapes to those calls. Fingerprint hashes what has been
 * gathered, so a caller can tell whether a finished mesh still fits it.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>

namespace engine {

void NavMeshGeometry::AddTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                                   bool obstacle) {
    // Indices come in counted from the caller's first vertex: with 12 floats stored, base is 4 and
    // index 2 becomes 6.
    const int base = static_cast<int>(_vertices.size() / 3);
    for (const glm::vec3& v : vertices) {
        _vertices.push_back(v.x);
        _vertices.push_back(v.y);
        _vertices.push_back(v.z);
    }
    const int count = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // A triangle with an index out of range is dropped whole, flag included, so _obstacle
        // stays at one entry per triangle.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        _triangles.push_back(base + a);
        _triangles.push_back(base + b);
        _triangles.push_back(base + c);
        _obstacle.push_back(obstacle);
    }
}

void NavMeshGeometry::AddSolid(const std::vector<glm::vec3>& points, bool obstacle) {
    if (points.size() < 3) return;
    Solid solid{{}, points[0].y, points[0].y, obstacle};
    std::vector<glm::vec2> p;
    p.reserve(points.size());
    for (const glm::vec3& v : points) {
        p.emplace_back(v.x, v.z);
        solid.minY = std::min(solid.minY, v.y);
        solid.maxY = std::max(solid.maxY, v.y);
    }
    // Monotone chain hull.
    std::sort(p.begin(), p.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn counter-clockwise in (x, z). Popping at <= 0 also removes
    // collinear and repeated points, so the eight corners of an upright box leave four.
    auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The second half runs back from the last point, and t keeps it from popping the first half.
    // It ends on the starting point again, which the resize removes.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k > 1 ? k - 1 : k);
    if (hull.size() < 3) return;  // no footprint: a vertical sliver
    solid.footprint = std::move(hull);
    _solids.push_back(std::move(solid));
}

void NavMeshGeometry::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                             bool obstacle) {
    std::vector<glm::vec3> v;
    v.reserve(8);
    for (int i = 0; i < 8; ++i) {
        // Corner 5 has bits 1 and 4 set, so it lies at +x, -y, +z before rotation.
        const glm::vec3 corner((i & 1) ? halfExtents.x : -halfExtents.x,
                               (i & 2) ? halfExtents.y : -halfExtents.y,
                               (i & 4) ? halfExtents.z : -halfExtents.z);
        v.push_back(center + rotation * corner);
    }
    // Two triangles per face; corners indexed by bits (x, y, z).
    static const std::vector<int> kFaces = {
        0, 2, 3, 0, 3, 1,  // -z
        4, 5, 7, 4, 7, 6,  // +z
        0, 4, 6, 0, 6, 2,  // -x
        1, 3, 7, 1, 7, 5,  // +x
        0, 1, 5, 0, 5, 4,  // -y
        2, 6, 7, 2, 7, 3,  // +y
    };
    AddTriangles(v, kFaces, obstacle);
    AddSolid(v, obstacle);
}

// Adds a surface only, with no solid, and ignores max.y.
void NavMeshGeometry::AddQuad(const glm::vec3& min, const glm::vec3& max) {
    const float y = min.y;
    AddTriangles({{min.x, y, min.z}, {max.x, y, min.z}, {max.x, y, max.z}, {min.x, y, max.z}},
                 {0, 2, 1, 0, 3, 2});
}

namespace {
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};
}  // namespace

std::uint64_t NavMeshGeometry::Fingerprint() const {
    Fnv f;
    f.Bytes(_vertices.data(), _vertices.size() * sizeof(float));
    f.Bytes(_triangles.data(), _triangles.size() * sizeof(int));
    // vector<bool> packs its flags and has no plain bool array to hash, so they go in one by one.
    for (bool o : _obstacle) f.Value(o);
    for (const Solid& s : _solids) {
        f.Bytes(s.footprint.data(), s.footprint.size() * sizeof(glm::vec2));
        f.Value(s.minY);
        f.Value(s.maxY);
        f.Value(s.obstacle);
    }
    f.Value(_vertices.size());
    f.Value(_solids.size());
    return f.h;
}

void NavMeshGeometry::Clear() {
    _vertices.clear();
    _triangles.clear();
    _obstacle.clear();
    _solids.clear();
}

}  // namespace engine
