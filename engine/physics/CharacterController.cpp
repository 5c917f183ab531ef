/*
 * Passes requested motion to the world's sweep, records the outcome, and builds the upright
 * capsule in two forms, Bullet shape and triangles. SimpleMove goes through Move, the one place
 * that writes the flags, grounded state and velocity. The setters store raw sizes; both builders
 * apply the same clamps, so the two forms agree.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMesh.h"

namespace engine {

void CharacterController::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}
void CharacterController::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    glm::vec3 moved = motion;
    bool grounded = false;
    CollisionFlags flags = CollisionFlags::None;
    if (auto* w = PhysicsWorld::Current(); w && isActiveAndEnabled()) {
        flags = w->MoveCharacter(*this, motion, grounded, moved);
    } else {
        // Without a world, or while inactive, the object shifts by the full motion unobstructed
        // and ends ungrounded with no flags.
        transform()->SetPosition(transform()->position() + motion);
    }
    _flags = flags;
    _isGrounded = grounded;
    _velocity = Time::deltaTime > 0.0f ? moved / Time::deltaTime : glm::vec3(0.0f);
    return flags;
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
    const glm::vec3 horizontal(speed.x, 0.0f, speed.z);
    Move((horizontal + Physics::gravity()) * Time::deltaTime);
    return _isGrounded;
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const glm::vec3&) const {
    const float r = std::max(_radius, 1e-3f);
    const float h = std::max(_height, 2.0f * r);
    // Bullet takes the distance between cap centres: radius 0.5 with height 2 gives 1, while
    // height 0.6 is raised to 1 and gives 0.
    return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
}

void CharacterController::LocalTriangles(const glm::vec3&, std::vector<glm::vec3>& verts, std::vector<int>& tris) const {
    const float r = std::max(_radius, 1e-3f);
    ShapeMesh::Capsule(r, std::max(_height, 2.0f * r) * 0.5f - r, 1, verts, tris);
}

}  // namespace engine
