#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh (ground, ramps, level geometry). Only for static or kinematic use: a
// dynamic body ignores mesh colliders on its object.
class MeshCollider : public Collider {
public:
    // Local-space vertices and index triples; outward face normal is cross(b - a, c - a).
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    void LocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& verts, std::vector<int>& tris) const override;

private:
    std::vector<glm::vec3> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
