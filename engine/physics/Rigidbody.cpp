/*
 * Keeps a body's settings and motion on the component and tells the physics world about changes it
 * has to act on. OnEnable offers the body to the current world; while _world is null, the setters
 * only store their value. Forces and torques either add up in the pending sums or pass through the
 * velocity setters, which hand the new velocity to the world at once.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (_world) _world->Unregister(this);
}

void Rigidbody::SetMass(float mass) {
    // AddForce and AddTorque divide by the mass, so zero and negative values are raised to 1e-7.
    _mass = std::max(mass, 1e-7f);
    if (_world) _world->BodyChanged(this);
}
void Rigidbody::SetUseGravity(bool use) { _useGravity = use; }
void Rigidbody::SetKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (_world) _world->BodyChanged(this);
}
void Rigidbody::SetDrag(float drag) { _drag = std::max(drag, 0.0f); }
void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    if (_world) _world->BodyChanged(this);
}
void Rigidbody::SetCollideWithOwnHierarchy(bool collide) {
    if (_collideWithOwnHierarchy == collide) return;
    _collideWithOwnHierarchy = collide;
    if (_world) _world->BodyChanged(this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (_world) _world->BodyChanged(this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (_collisionDetectionMode == mode) return;
    _collisionDetectionMode = mode;
    if (_world) _world->BodyChanged(this);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: _pendingForce += force; break;
        // Stored as a force so both modes share one sum: an acceleration of 3 on a mass of 2 adds
        // 6.
        case ForceMode::Acceleration: _pendingForce += force * _mass; break;
        case ForceMode::Impulse: SetVelocity(velocity() + force / _mass); break;
        case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (_isKinematic) return;
    // Treated as acting on a unit inertia: the game only uses torque to spin things visibly.
    switch (mode) {
        case ForceMode::Force: _pendingTorque += torque; break;
        case ForceMode::Acceleration: _pendingTorque += torque * _mass; break;
        case ForceMode::Impulse: SetAngularVelocity(angularVelocity() + torque / _mass); break;
        case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + torque); break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const glm::vec3 p = transform()->position();
    const float dist = glm::length(p - centre);
    if (radius > 0.0f && dist > radius) return;
    // Linear falloff: force 100 at distance 4 with radius 10 gives 60. A radius of zero or less
    // means no limit and full strength at any distance.
    const float strength = radius > 0.0f ? force * (1.0f - dist / radius) : force;
    // Only the direction uses the lowered centre; the strength above comes from the real distance,
    // so the modifier tilts the push without weakening it.
    glm::vec3 dir = p - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float len = glm::length(dir);
    // A body sitting on the lowered centre has no direction to normalize, and dividing by zero
    // length would give NaN, so it goes straight up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(dir * strength, mode);
}

void Rigidbody::OnEnable() {
    if (auto* w = PhysicsWorld::Current()) w->Register(this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->Unregister(this);
}

}  // namespace engine

namespace engine {

glm::vec3 Rigidbody::velocity() const { return _velocity; }
void Rigidbody::SetVelocity(const glm::vec3& v) {
    // Kinematic bodies follow their transform, so a velocity set on them is dropped, not kept for
    // later.
    if (_isKinematic) return;
    _velocity = v;
    if (_world) _world->PushVelocity(this);
}
glm::vec3 Rigidbody::angularVelocity() const { return _angularVelocity; }
void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (_isKinematic) return;
    _angularVelocity = w;
    if (_world) _world->PushVelocity(this);
}

}  // namespace engine
