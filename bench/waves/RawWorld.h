#pragma once
// What the game's frame stands on, called bare: a dtCrowd on the level's own mesh with the same
// agents, and a Bullet world with the level's static colliders and one kinematic capsule per
// agent, carried to its agent's position before each step.
#include <memory>
#include <vector>

class btCapsuleShape;
class btCollisionObject;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class dtCrowd;

namespace wavebench {

class WaveWorld;

class RawWorld {
public:
    // Copies the agents as they stand in `game` (positions, parameters, paths).
    explicit RawWorld(const WaveWorld& game);
    ~RawWorld();
    RawWorld(const RawWorld&) = delete;
    RawWorld& operator=(const RawWorld&) = delete;

    void Frame();
    int agents() const { return static_cast<int>(_bodies.size()); }

private:
    dtCrowd* _crowd = nullptr;
    std::vector<int> _crowdIndex;
    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btCapsuleShape> _capsule;
    std::vector<std::unique_ptr<btCollisionObject>> _statics;  // shapes still the game's
    std::vector<std::unique_ptr<btCollisionObject>> _bodies;
};

}  // namespace wavebench
