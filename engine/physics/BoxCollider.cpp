/*
 * Turns the box's full edge lengths into scaled half extents, for the Bullet shape and the
 * triangles alike.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/ShapeMesh.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    // The floor keeps a zero size or scale from giving Bullet a box without thickness; abs takes
    // mirrored scales.
    const glm::vec3 h = glm::max(glm::abs(_size * scale) * 0.5f, glm::vec3(1e-4f));
    return std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
}

void BoxCollider::LocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& verts, std::vector<int>& tris) const {
    ShapeMesh::Box(glm::abs(_size * scale) * 0.5f, verts, tris);
}

}  // namespace engine
