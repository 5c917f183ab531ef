#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct JointProxy;

// Holds the Rigidbody on its own object to `connectedBody`, or to the world when none was given.
// `anchor` is in the object's local space, `axis` a direction in it. The joint's frames are taken
// from the two bodies' poses when it joins the simulation, so bodies posed first are held in that
// pose, and limits count from it. It joins once both bodies are dynamic and in the world (joints
// wake with their bodies; a kinematic body has nothing to join) and leaves when either goes:
// then it joins again, in the pose of that moment, when they are back. A connected body that is
// destroyed leaves the joint holding nothing: it never falls back to pinning its body to the world.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return _connectedBody.get(); }
    void SetConnectedBody(Rigidbody* body);
    const glm::vec3& anchor() const { return _anchor; }
    void SetAnchor(const glm::vec3& anchor);
    const glm::vec3& axis() const { return _axis; }
    // Zero or non-finite directions are refused.
    void SetAxis(const glm::vec3& axis);
    // Off by default, so neighbouring bones do not push each other apart.
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Columns: the constraint frame's axes in the object's local space (orthonormal, right-handed).
    virtual glm::mat3 LocalFrame() const = 0;
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& body, btRigidBody& connected,
                                                                const btTransform& frame,
                                                                const btTransform& connectedFrame) const = 0;
    virtual void ApplyLimits(btTypedConstraint& constraint) const = 0;

    // The frames no longer fit: the joint is made again from the bodies' poses at the next sync.
    void FrameChanged();
    // Limits are set on the live constraint, keeping the pose it was made in.
    void LimitsChanged();

    // Unit `v`, or false (with a warning naming `what`) when it has no direction.
    bool CheckedDirection(const glm::vec3& v, const char* what, glm::vec3& out) const;
    // `degrees` within [lo, hi], or false (with a warning) when it is not a finite number.
    bool CheckedDegrees(float degrees, float lo, float hi, const char* what, float& out) const;

private:
    friend class PhysicsWorld;

    Ref<Rigidbody> _connectedBody;
    bool _connectedToBody = false;  // a body was named, so its loss breaks the joint
    glm::vec3 _anchor{0.0f};
    glm::vec3 _axis{1.0f, 0.0f, 0.0f};
    bool _enableCollision = false;
    PhysicsWorld* _world = nullptr;
    JointProxy* _proxy = nullptr;  // owned by the world
};

}  // namespace engine
