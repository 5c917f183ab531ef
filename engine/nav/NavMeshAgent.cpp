/*
 * Keeps an agent's settings and passes its requests to the NavigationSystem it is registered with.
 * Enabling looks the system up and registers; disabling or destruction unregisters. Setters store
 * the value before calling ApplyParams, and without a system they just store it, while distance
 * and velocity read as zero.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
    if (_system) _system->Unregister(this);
}

void NavMeshAgent::SetSpeed(float v) {
    _speed = v;
    if (_system) _system->ApplyParams(this);
}

void NavMeshAgent::SetAcceleration(float v) {
    _acceleration = v;
    if (_system) _system->ApplyParams(this);
}

void NavMeshAgent::SetRadius(float v) {
    _radius = v;
    if (_system) _system->ApplyParams(this);
}

void NavMeshAgent::SetHeight(float v) {
    _height = v;
    if (_system) _system->ApplyParams(this);
}

void NavMeshAgent::SetObstacleAvoidanceQuality(int quality) {
    _avoidanceQuality = quality;
    if (_system) _system->ApplyParams(this);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    _isStopped = stopped;
    if (_system) _system->ApplyParams(this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!isActiveAndEnabled() || !_system) return false;
    return _system->SetDestination(this, target);
}

void NavMeshAgent::ResetPath() {
    if (_system) _system->ResetPath(this);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!isActiveAndEnabled() || !_system) return false;
    // The object moves before the crowd agent is placed, so it has already moved even when this
    // returns false because the agent got no place in the crowd.
    transform()->SetPosition(position);
    _system->Place(this, position);
    return isOnNavMesh();
}

float NavMeshAgent::remainingDistance() const {
    return _system ? _system->RemainingDistance(this) : 0.0f;
}

glm::vec3 NavMeshAgent::velocity() const {
    return _system ? _system->Velocity(this) : glm::vec3(0.0f);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    // Invalid here also covers an agent that simply has no path at the moment.
    if (!_hasPath) return NavMeshPathStatus::Invalid;
    return _partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

void NavMeshAgent::OnEnable() {
    if (NavigationSystem* system = NavigationSystem::Find()) system->Register(this);
}

void NavMeshAgent::OnDisable() {
    if (_system) _system->Unregister(this);
}

}  // namespace engine
