/*
 * Keeps local-space vertices and index triples and turns them into either a Bullet collision shape
 * or plain triangle lists. SetMesh replaces both arrays and then signals ShapeChanged. CreateShape
 * and LocalTriangles both read the stored arrays, scale each vertex and skip a triple with an
 * index out of range, so the two agree on which triples count.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace engine {
namespace {
// Bullet's mesh shape only points at its triangles; this one keeps them.
// The mesh points into its own arrays, so it is filled in place, before the tree is built from it.
struct MeshHolder {
    explicit MeshHolder(const std::vector<btVector3>& corners) {
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) mesh.addTriangle(corners[i], corners[i + 1], corners[i + 2]);
    }
    btTriangleMesh mesh{true, false};
};
// The order of the bases matters: MeshHolder is built before the Bullet shape and destroyed after
// it, so the pointer to `mesh` stays valid for the shape's whole life.
class OwningMeshShape : private MeshHolder, public btBvhTriangleMeshShape {
public:
    explicit OwningMeshShape(const std::vector<btVector3>& corners)
        : MeshHolder(corners), btBvhTriangleMeshShape(&mesh, true) {}
};
}  // namespace

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    // Drops a trailing partial triple: 8 indices become 8 / 3 * 3 = 6.
    _indices.resize(_indices.size() / 3 * 3);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
    std::vector<btVector3> corners;
    const int n = static_cast<int>(_vertices.size());
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        int a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        auto v = [&](int k) {
            const glm::vec3 p = _vertices[k] * scale;
            return btVector3(p.x, p.y, p.z);
        };
        corners.insert(corners.end(), {v(a), v(b), v(c)});
    }
    if (corners.empty()) corners.assign(3, btVector3(0, 0, 0));  // Bullet cannot build a tree of nothing
    auto shape = std::make_unique<OwningMeshShape>(corners);
    shape->setMargin(0.01f);
    return shape;
}

void MeshCollider::LocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& verts, std::vector<int>& tris) const {
    // Indices are shifted past what the caller already has: with 10 vertices in `verts`, index 2
    // becomes 12. Every vertex is appended, used or not, to keep that shift right.
    const int base = static_cast<int>(verts.size());
    const int n = static_cast<int>(_vertices.size());
    for (const auto& v : _vertices) verts.push_back(v * scale);
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        int a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        tris.insert(tris.end(), {base + a, base + b, base + c});
    }
}

}  // namespace engine
