/*
 * Supplies the hinge version of a joint: a frame whose z is the hinge axis, the Bullet constraint
 * and its limits. Limit changes go to the world as such, without asking for a new frame, so the
 * zero angle stays where it was.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

namespace engine {

void HingeJoint::SetUseLimits(bool use) {
    if (_useLimits == use) return;
    // The stored limits survive being switched off and apply again when switched on.
    _useLimits = use;
    LimitsChanged();
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    // Both angles are checked into locals first, so a bad upper one cannot leave the pair half
    // changed.
    float lower = _lowerLimit, upper = _upperLimit;
    if (!CheckedDegrees(lowerDegrees, -180.0f, 180.0f, "lower limit", lower) ||
        !CheckedDegrees(upperDegrees, -180.0f, 180.0f, "upper limit", upper))
        return;
    // Limits of 50 and 20 become 20 and 20, which holds the hinge at that angle.
    _lowerLimit = std::min(lower, upper);
    _upperLimit = upper;
    LimitsChanged();
}

// Bullet hinges about the frame's z.
glm::mat3 HingeJoint::LocalFrame() const {
    const glm::vec3 z = axis();
    // The seed must not run along the axis, or the projection below would leave nothing to
    // normalize. The default axis (1, 0, 0) picks seed (0, 1, 0), giving x (0, 1, 0) and y (0, 0,
    // 1).
    const glm::vec3 seed = std::abs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 x = glm::normalize(seed - glm::dot(seed, z) * z);
    return glm::mat3(x, glm::cross(z, x), z);
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& body, btRigidBody& connected,
                                                                const btTransform& frame,
                                                                const btTransform& connectedFrame) const {
    // Measured from the connected body's frame, so the angle is how far this body has turned.
    return std::make_unique<btHingeConstraint>(body, connected, frame, connectedFrame, false);
}

void HingeJoint::ApplyLimits(btTypedConstraint& constraint) const {
    auto& hinge = static_cast<btHingeConstraint&>(constraint);
    const float toRad = 3.14159265f / 180.0f;
    if (_useLimits) hinge.setLimit(_lowerLimit * toRad, _upperLimit * toRad);
    else hinge.setLimit(1.0f, -1.0f);  // an empty range: free
}

}  // namespace engine
