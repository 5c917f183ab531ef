// The world's life and its fixed step. Bodies and sync, triggers, the character mover and the
// queries each have a source of their own (PhysicsWorld*.cpp) over PhysicsWorldImpl.h.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

PhysicsWorld::Impl::Impl() {
    // Gravity is set per body in FixedStep, so the world's own stays zero.
    world.setGravity(btVector3(0, 0, 0));
    // Each step refreshes the bounds of active objects only; whoever moves another object must
    // update its bounds, or sweeps and rays miss it at its new place.
    world.setForceUpdateAllAabbs(false);
    // Bullet keeps only this pointer. SweepContinuous tests with the same filter, so a sweep meets
    // just the pairs a step would.
    world.getPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
    s_current = this;
    // Components that woke before the world existed join it now.
    if (Runtime* rt = Runtime::TryCurrent()) {
        for (Rigidbody* b : rt->FindObjectsOfType<Rigidbody>())
            if (b->isActiveAndEnabled()) Register(b);
        for (Collider* c : rt->FindObjectsOfType<Collider>())
            if (c->isActiveAndEnabled()) Register(c);
        for (Joint* j : rt->FindObjectsOfType<Joint>())
            if (j->isActiveAndEnabled()) Register(j);
    }
}

PhysicsWorld::~PhysicsWorld() {
    // A world constructed later has already taken over as current and must stay so.
    if (s_current == this) s_current = nullptr;
    // Constraints before the bodies they point at.
    for (auto& j : _impl->joints) {
        // Null for a joint whose bodies were never both simulated.
        if (j->constraint) _impl->world.removeConstraint(j->constraint.get());
        j->constraint.reset();
        // The components outlive the world; cleared pointers tell them they belong to none.
        j->joint->_world = nullptr;
        j->joint->_proxy = nullptr;
    }
    for (auto& b : _impl->bodies) b->joints.clear();
    for (auto& b : _impl->bodies) {
        if (b->body) _impl->world.removeRigidBody(b->body.get());
        b->rb->_world = nullptr;
        b->rb->_proxy = nullptr;
    }
    for (auto& p : _impl->proxies) {
        _impl->RemoveFromWorld(p.get());
        p->collider->_world = nullptr;
        p->collider->_proxy = nullptr;
    }
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *_impl;
    m.Sync();
    m.CheckLayers();
    for (BodyProxy* b : m.simulated) {
        Rigidbody* rb = b->rb;
        // Read again on each step, so a change to gravity or to a body's use of it counts from the
        // next one.
        b->body->setGravity(rb->useGravity() ? ToBt(Physics::gravity()) : btVector3(0, 0, 0));
        // Forces gathered since the last step act over the whole of dt, once: 10 on a mass of 2
        // with dt 0.02 adds 0.1 to the speed.
        b->body->applyCentralForce(ToBt(rb->_pendingForce));
        b->body->applyTorque(ToBt(rb->_pendingTorque));
        rb->_pendingForce = rb->_pendingTorque = glm::vec3(0.0f);
    }
    // Must precede the step, which overwrites the poses the sweep starts from.
    m.RecordStepStarts();
    // With zero substeps Bullet advances exactly once, by all of dt.
    m.world.stepSimulation(dt, 0, dt);
    // Before the write-back, so a body stopped at a wall never shows its pose beyond it.
    m.SweepContinuous();
    m.WriteBack(dt);
    // Handlers may destroy, move or deactivate anything: they run once Bullet is done with its
    // step and our own lists are settled.
    m.CollectTriggerEvents();
    m.DeliverTriggerEvents();
}

void PhysicsWorld::CollectStaticGeometry(LayerMask mask, std::vector<glm::vec3>& verts,
                                         std::vector<int>& tris) {
    Impl& m = *_impl;
    m.Sync();
    std::vector<ColliderProxy*> list;
    for (auto& p : m.proxies)
        if (p->kind != ProxyKind::DynamicPart && !p->trigger && !p->character &&
            mask.Contains(p->object->layer()))
            list.push_back(p.get());
    // Sorting by id keeps the output independent of registration order.
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (ColliderProxy* p : list) p->collider->AppendTriangles(verts, tris);
}

void PhysicsWorld::CollectDebugLines(std::vector<DebugLine>& out) {
    Impl& m = *_impl;
    m.Sync();
    for (auto& p : m.proxies) {
        // The first match wins: a static trigger is yellow, not green.
        glm::vec4 color = p->trigger                          ? glm::vec4(1, 1, 0, 1)
                          : p->kind == ProxyKind::Static      ? glm::vec4(0, 1, 0, 1)
                          : p->kind == ProxyKind::DynamicPart ? glm::vec4(1, 0.3f, 0.3f, 1)
                                                              : glm::vec4(0.3f, 0.5f, 1, 1);
        p->collider->AppendDebugLines(out, color);
    }
    for (const auto& r : m.rays)
        out.push_back({r.from, r.to, r.hit ? glm::vec4(1, 0, 0, 1) : glm::vec4(0.6f, 0.6f, 0.6f, 1)});
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(_impl->proxies.size());
}
int PhysicsWorld::bodyCount() const {
    // Includes bodies not currently simulated.
    return static_cast<int>(_impl->bodies.size());
}
btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() {
    // Pushes pending moves first; transforms changed later reach Bullet only at another sync.
    _impl->Sync();
    return &_impl->world;
}

}  // namespace engine
