#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Turns about `axis` only: knees, elbows, doors. The angle is the body's turn about the axis
// (right-handed) against the connected body, zero in the pose the joint was made in.
class HingeJoint : public Joint {
public:
    bool useLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    float lowerLimit() const { return _lowerLimit; }
    float upperLimit() const { return _upperLimit; }
    // Degrees within -180..180; a lower limit above the upper one is taken as the upper.
    void SetLimits(float lowerDegrees, float upperDegrees);

protected:
    glm::mat3 LocalFrame() const override;
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& body, btRigidBody& connected,
                                                        const btTransform& frame,
                                                        const btTransform& connectedFrame) const override;
    void ApplyLimits(btTypedConstraint& constraint) const override;

private:
    bool _useLimits = false;
    float _lowerLimit = 0.0f;
    float _upperLimit = 0.0f;
};

}  // namespace engine
