#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Triangles a navmesh is built from. Walkable geometry gives floors (steep faces are dropped by
// the slope limit); obstacle geometry is solid and never walkable, so it cuts a hole in whatever
// lies under it. Winding does not matter: colliders from different sources disagree on it.
class NavMeshGeometry {
public:
    void AddTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                      bool obstacle = false);
    // An oriented box (all six faces).
    void AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                bool obstacle = false);
    // A horizontal rectangle at height y.
    void AddQuad(const glm::vec3& min, const glm::vec3& max);
    void Clear();

    bool empty() const { return _triangles.empty(); }
    int triangleCount() const { return static_cast<int>(_obstacle.size()); }
    const std::vector<float>& vertices() const { return _vertices; }      // x, y, z per vertex
    const std::vector<int>& triangles() const { return _triangles; }      // three indices per triangle
    const std::vector<bool>& obstacleFlags() const { return _obstacle; }  // one per triangle

private:
    std::vector<float> _vertices;
    std::vector<int> _triangles;
    std::vector<bool> _obstacle;
};

}  // namespace engine
