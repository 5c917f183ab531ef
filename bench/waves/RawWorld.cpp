/*
 * Copies a running game's crowd and static colliders into a private dtCrowd and Bullet world, so
 * their bare cost can be timed. The constructor does all the copying; each Frame then steers the
 * agents, moves their capsules and steps the world. No body here is dynamic, so Bullet finds
 * contacts but pushes nobody. The navigation mesh and static shapes are borrowed, so the game must
 * outlive this object.
 */
#include "waves/RawWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <btBulletDynamicsCommon.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "waves/WaveWorld.h"

namespace wavebench {

namespace {
constexpr float kFixedStep = 0.02f;  // the game's fixed step
constexpr float kCapsuleHalfHeight = 0.9f;
}  // namespace

RawWorld::RawWorld(const WaveWorld& game) {
    const engine::NavigationSystem& nav = *game.nav();
    dtCrowd& source = *nav.crowd();
    _crowd = dtAllocCrowd();
    _crowd->init(nav.crowdCapacity(), nav.settings().maxAgentRadius, nav.navMesh()->detourNavMesh());
    // Agents pick an avoidance set by index, so the sets must match the game's for the copies to
    // steer alike.
    for (int k = 0; k < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++k)
        _crowd->setObstacleAvoidanceParams(k, source.getObstacleAvoidanceParams(k));

    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world =
        std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
    _world->setGravity(btVector3(0, -9.81f, 0));
    // The level's solid static colliders, sharing the game's shapes.
    btDiscreteDynamicsWorld* gameWorld = game.physics()->bulletWorld();
    for (int i = 0; i < gameWorld->getNumCollisionObjects(); ++i) {
        const btCollisionObject* o = gameWorld->getCollisionObjectArray()[i];
        if (!o->isStaticObject() || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
        copy->setWorldTransform(o->getWorldTransform());
        copy->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        _world->addCollisionObject(copy.get());
        _statics.push_back(std::move(copy));
    }

    // Bullet's capsule height leaves out the round ends: 2 * 0.9 - 0.6 = 1.2, or 1.8 overall.
    _capsule = std::make_unique<btCapsuleShape>(0.3f, 2.0f * kCapsuleHalfHeight - 0.6f);
    for (int i = 0; i < source.getAgentCount(); ++i) {
        const dtCrowdAgent* ag = source.getAgent(i);
        // getAgentCount gives the crowd's capacity, so unused slots turn up here too.
        if (!ag->active) continue;
        const int j = _crowd->addAgent(ag->npos, &ag->params);
        if (j < 0) continue;
        dtCrowdAgent* r = _crowd->getEditableAgent(j);
        // addAgent starts an agent with no target; without the game's path and target the copy
        // would not walk on.
        r->corridor.setCorridor(ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount());
        r->targetState = ag->targetState;
        r->targetRef = ag->targetRef;
        dtVcopy(r->targetPos, ag->targetPos);
        // Grows in step with _bodies, so entry i of both is the same agent.
        _crowdIndex.push_back(j);

        auto body = std::make_unique<btCollisionObject>();
        body->setCollisionShape(_capsule.get());
        body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                            btVector3(ag->npos[0], ag->npos[1] + kCapsuleHalfHeight, ag->npos[2])));
        _world->addCollisionObject(body.get());
        _bodies.push_back(std::move(body));
    }
}

RawWorld::~RawWorld() {
    // The objects are destroyed before _world, which must not be left pointing at them.
    for (auto& b : _bodies) _world->removeCollisionObject(b.get());
    for (auto& s : _statics) _world->removeCollisionObject(s.get());
    dtFreeCrowd(_crowd);
}

void RawWorld::Frame() {
    _crowd->update(kDt, nullptr);
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        const float* p = _crowd->getAgent(_crowdIndex[i])->npos;
        _bodies[i]->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(p[0], p[1] + kCapsuleHalfHeight, p[2])));
    }
    // Time builds up until it fills a 20 ms step: the first 16.7 ms call runs none, the second, at
    // 33.3, runs one and keeps 13.3.
    _world->stepSimulation(kDt, 1, kFixedStep);
}

}  // namespace wavebench
