#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// A ball joint with a cone of swing and a twist, for ragdoll shoulders, hips and necks. The twist
// turns about `axis`; swing 1 turns about `swingAxis` (made square to `axis`), swing 2 about the
// third axis. Limits are in degrees either way from the pose the joint was made in.
class CharacterJoint : public Joint {
public:
    const glm::vec3& swingAxis() const { return _swingAxis; }
    void SetSwingAxis(const glm::vec3& axis);
    float swing1Limit() const { return _swing1Limit; }
    void SetSwing1Limit(float degrees);  // 0..180
    float swing2Limit() const { return _swing2Limit; }
    void SetSwing2Limit(float degrees);  // 0..180
    float twistLimit() const { return _twistLimit; }
    void SetTwistLimit(float degrees);  // 0..180

protected:
    glm::mat3 LocalFrame() const override;
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& body, btRigidBody& connected,
                                                        const btTransform& frame,
                                                        const btTransform& connectedFrame) const override;
    void ApplyLimits(btTypedConstraint& constraint) const override;

private:
    glm::vec3 _swingAxis{0.0f, 1.0f, 0.0f};
    float _swing1Limit = 40.0f;
    float _swing2Limit = 40.0f;
    float _twistLimit = 20.0f;
};

}  // namespace engine
