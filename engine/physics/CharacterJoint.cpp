/*
 * Supplies the cone-twist version of a joint: its frame, its Bullet constraint and its limits.
 * Setters store a value only if the base class check accepts it, and then ask either for a new
 * frame or just for new limits.
 */
#include "engine/physics/CharacterJoint.h"

#include <cmath>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

namespace engine {

void CharacterJoint::SetSwingAxis(const glm::vec3& axis) {
    if (CheckedDirection(axis, "swing axis", _swingAxis)) FrameChanged();
}
void CharacterJoint::SetSwing1Limit(float degrees) {
    // A refused angle leaves the field untouched and the world is not told.
    if (CheckedDegrees(degrees, 0.0f, 180.0f, "swing 1 limit", _swing1Limit)) LimitsChanged();
}
void CharacterJoint::SetSwing2Limit(float degrees) {
    if (CheckedDegrees(degrees, 0.0f, 180.0f, "swing 2 limit", _swing2Limit)) LimitsChanged();
}
void CharacterJoint::SetTwistLimit(float degrees) {
    if (CheckedDegrees(degrees, 0.0f, 180.0f, "twist limit", _twistLimit)) LimitsChanged();
}

// Bullet twists about the frame's x and swings 1 about its z, 2 about its y.
glm::mat3 CharacterJoint::LocalFrame() const {
    const glm::vec3 x = axis();
    // Removes the part of the swing axis lying along the twist, which needs x to be unit length.
    // With x (1, 0, 0), a swing axis along (1, 1, 0) ends up as z (0, 1, 0).
    glm::vec3 z = _swingAxis - glm::dot(_swingAxis, x) * x;
    if (glm::length(z) < 1e-4f) {
        // Swing axis along the twist: any square one will do.
        z = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        z -= glm::dot(z, x) * x;
    }
    z = glm::normalize(z);
    // z cross x, in that order, keeps the frame right-handed.
    return glm::mat3(x, glm::cross(z, x), z);
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& body, btRigidBody& connected,
                                                                    const btTransform& frame,
                                                                    const btTransform& connectedFrame) const {
    return std::make_unique<btConeTwistConstraint>(body, connected, frame, connectedFrame);
}

void CharacterJoint::ApplyLimits(btTypedConstraint& constraint) const {
    const float toRad = 3.14159265f / 180.0f;
    // Bullet takes swing 1, swing 2, then twist, in radians.
    static_cast<btConeTwistConstraint&>(constraint)
        .setLimit(_swing1Limit * toRad, _swing2Limit * toRad, _twistLimit * toRad);
}

}  // namespace engine
