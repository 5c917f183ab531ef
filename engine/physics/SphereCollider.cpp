/*
 * Builds the Bullet sphere and the triangle version of it from the same scaled radius, so the two
 * agree in size.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/ShapeMesh.h"

namespace engine {
namespace {
float ScaledRadius(float r, const glm::vec3& s) {
    const glm::vec3 a = glm::abs(s);
    // Absolute values keep a mirrored object's radius positive: 0.5 at scale (1, -3, 2) gives 1.5.
    // The floor keeps a zero scale from collapsing the sphere.
    return std::max(r * std::max(a.x, std::max(a.y, a.z)), 1e-4f);
}
}  // namespace

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(_radius, scale));
}

void SphereCollider::LocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& verts,
                                    std::vector<int>& tris) const {
    ShapeMesh::Capsule(ScaledRadius(_radius, scale), 0.0f, 1, verts, tris);
}

}  // namespace engine
