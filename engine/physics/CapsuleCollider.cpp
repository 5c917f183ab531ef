/*
 * Builds the collision shape and the triangles of a capsule. Both take their size from Scaled, so
 * they agree; radius and height are stored as given and bounded only there.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/physics/ShapeMesh.h"

namespace engine {
namespace {
struct Dims {
    float radius, halfCylinder;
};
// The radius follows the larger of the two cross-axis scales, the height the scale along the axis.
// Radius 0.5 and height 2 along y at scale (2, 1, 3) give radius 1.5, height raised to 3 and
// halfCylinder 0: a sphere.
Dims Scaled(float r, float h, int axis, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    float radial = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) radial = std::max(radial, s[i]);
    const float radius = std::max(r * radial, 1e-4f);
    const float height = std::max(h * s[axis], 2.0f * radius);
    return {radius, 0.5f * height - radius};
}
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    const Dims d = Scaled(_radius, _height, _direction, scale);
    // Bullet's capsule height leaves out the caps, so only the cylinder length is passed.
    if (_direction == 0) return std::make_unique<btCapsuleShapeX>(d.radius, 2.0f * d.halfCylinder);
    if (_direction == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, 2.0f * d.halfCylinder);
    return std::make_unique<btCapsuleShape>(d.radius, 2.0f * d.halfCylinder);
}

void CapsuleCollider::LocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& verts,
                                     std::vector<int>& tris) const {
    const Dims d = Scaled(_radius, _height, _direction, scale);
    ShapeMesh::Capsule(d.radius, d.halfCylinder, _direction, verts, tris);
}

}  // namespace engine
