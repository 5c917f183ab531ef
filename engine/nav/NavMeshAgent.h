#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavigationSystem;

// Moves its object over the navmesh of the runtime's NavigationSystem, steered by the crowd: it
// follows the path to its destination in scaled time, turns the object toward its velocity, stops
// within the stopping distance and keeps apart from other agents. Disabling removes it from the
// crowd (it freezes and forgets its path); enabling snaps it onto the nearest polygon.
class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    float speed() const { return _speed; }
    void SetSpeed(float v);
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float v);
    float angularSpeed() const { return _angularSpeed; }  // degrees per second
    void SetAngularSpeed(float v) { _angularSpeed = v; }
    float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float v) { _stoppingDistance = v; }
    float radius() const { return _radius; }
    void SetRadius(float v);
    float height() const { return _height; }
    void SetHeight(float v);
    // 0 (none) to 4 (high): how hard the agent steers around the others.
    int obstacleAvoidanceQuality() const { return _avoidanceQuality; }
    void SetObstacleAvoidanceQuality(int quality);

    // False when the agent is disabled, not on the mesh, or nothing on the mesh is near `target`.
    // A target off the mesh is clamped to the nearest point on it (a partial path). The same
    // target given again keeps the current path.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return _destination; }
    void ResetPath();
    // Moves the agent (and its object) to the point on the mesh nearest `position`; drops the path.
    bool Warp(const glm::vec3& position);

    // Along the path to its end; 0 without a path.
    float remainingDistance() const;
    glm::vec3 velocity() const;
    bool isOnNavMesh() const { return _crowdIndex >= 0; }
    bool hasPath() const { return _hasPath; }
    NavMeshPathStatus pathStatus() const;
    // A stopped agent brakes and stays put but keeps its path.
    bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _avoidanceQuality = 3;
    bool _isStopped = false;

    NavigationSystem* _system = nullptr;
    int _crowdIndex = -1;
    int _slot = -1;  // place in the system's agent list
    bool _hasPath = false;
    bool _partial = false;
    bool _braking = false;  // within the stopping distance (or stopped): crowd speed is zero
    glm::vec3 _destination{0.0f};
    glm::vec3 _lastWritten{0.0f};  // where the agent last put its object, to notice outside moves
    // Where it was placed from, for a mesh rebuilt before the crowd ever moved it: objects of a
    // scene being loaded wake while the previous scene's mesh is still there.
    glm::vec3 _placedFrom{0.0f};
    bool _steppedSincePlaced = false;
};

}  // namespace engine
