#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
struct BodyProxy;

// Force and Acceleration act over the next fixed step (dv = F*dt/m, dv = a*dt); Impulse and
// VelocityChange change the velocity at once (dv = J/m, dv = v).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Discrete: contacts are found at the pose of each step, so a body that moves farther than its own
// size in one step can pass through a thin collider. Continuous: in a step that moves the body
// farther than that, the world sweeps a sphere the size of its smallest collider along the path,
// stops the body at the first solid it meets and delivers the trigger contacts met on the way
// (bullets, shells, grenades).
enum class CollisionDetectionMode { Discrete, Continuous };

// A simulated body made of the non-trigger colliders on its own object. Dynamic bodies write their
// pose to the transform after each fixed step; kinematic ones follow their transform and push
// dynamic ones. Setting the transform of a dynamic body teleports it.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    // Linear drag: v *= 1 / (1 + drag * dt) each step.
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // Off: never meets a body of its own hierarchy (a ragdoll's limbs pass through each other,
    // which spares the contacts of a body lying on itself); bodies of other hierarchies still meet.
    bool collideWithOwnHierarchy() const { return _collideWithOwnHierarchy; }
    void SetCollideWithOwnHierarchy(bool collide);
    CollisionDetectionMode collisionDetectionMode() const { return _collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre` with strength falling off linearly to zero at `radius` (measured to
    // the body's position). The upwards modifier lowers the centre used for the direction by that
    // many units, lifting the push. Nothing happens beyond the radius.
    void AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Force and torque waiting for the next fixed step (world units; Acceleration already times mass).
    const glm::vec3& pendingForce() const { return _pendingForce; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct BodyProxy;

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    bool _collideWithOwnHierarchy = true;
    CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    glm::vec3 _pendingForce{0.0f};
    glm::vec3 _pendingTorque{0.0f};
    PhysicsWorld* _world = nullptr;
    BodyProxy* _proxy = nullptr;  // owned by the world
};

}  // namespace engine
