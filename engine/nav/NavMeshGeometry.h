#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Triangles a navmesh is built from. Walkable geometry gives floors (steep faces are dropped by
// the slope limit); obstacle geometry is never walkable. Winding does not matter.
//
// Triangles are only surfaces to the voxeliser: under a closed box taller than an agent the floor
// would stay walkable. Solids (convex volumes: boxes, spheres, capsules) therefore also cut the
// floor inside their footprint; a walkable solid keeps its top, an obstacle loses it too.
class NavMeshGeometry {
public:
    struct Solid {
        std::vector<glm::vec2> footprint;  // convex, x and z
        float minY, maxY;
        bool obstacle;
    };

    void AddTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                      bool obstacle = false);
    // The convex volume spanned by `points` (their horizontal hull, between their lowest and
    // highest y); add its triangles separately.
    void AddSolid(const std::vector<glm::vec3>& points, bool obstacle);
    // An oriented box: its six faces and its volume.
    void AddBox(const glm::vec3& center, const glm::vec3& halfExtents,
                const glm::quat& rotation = glm::quat(1, 0, 0, 0), bool obstacle = false);
    // A horizontal rectangle at height y.
    void AddQuad(const glm::vec3& min, const glm::vec3& max);
    void Clear();

    bool empty() const { return _triangles.empty(); }
    int triangleCount() const { return static_cast<int>(_obstacle.size()); }
    const std::vector<float>& vertices() const { return _vertices; }      // x, y, z per vertex
    const std::vector<int>& triangles() const { return _triangles; }      // three indices per triangle
    const std::vector<bool>& obstacleFlags() const { return _obstacle; }  // one per triangle
    const std::vector<Solid>& solids() const { return _solids; }
    // Changes whenever any input changes; equal geometry builds an equal mesh.
    std::uint64_t Fingerprint() const;

private:
    std::vector<float> _vertices;
    std::vector<int> _triangles;
    std::vector<bool> _obstacle;
    std::vector<Solid> _solids;
};

}  // namespace engine
