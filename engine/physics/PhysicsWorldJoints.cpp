// Joints: their constraints made once both bodies are simulated, and taken out of Bullet before
// either body is, whichever of the joint, its bodies or the world goes first.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

void PhysicsWorld::Register(Joint* j) {
    if (j->_world) return;
    auto p = std::make_unique<JointProxy>();
    p->joint = j;
    p->index = _impl->joints.size();
    j->_world = this;
    j->_proxy = p.get();
    _impl->Wait(p.get());
    _impl->joints.push_back(std::move(p));
}

void PhysicsWorld::Unregister(Joint* j) {
    if (j->_world != this || !j->_proxy) return;
    Impl& m = *_impl;
    JointProxy* p = j->_proxy;
    m.Unjoin(p);
    std::erase(m.waitingJoints, p);
    j->_world = nullptr;
    j->_proxy = nullptr;
    const std::size_t i = p->index;
    std::swap(m.joints[i], m.joints.back());
    m.joints[i]->index = i;
    m.joints.pop_back();
}

void PhysicsWorld::JointChanged(Joint* j, bool frames) {
    JointProxy* p = j->_proxy;
    if (!p) return;
    if (!frames) {
        if (p->constraint) j->ApplyLimits(*p->constraint);
        return;
    }
    _impl->Unjoin(p);
    p->hasFrames = false;
    _impl->Wait(p);
}

int PhysicsWorld::jointCount() const {
    return static_cast<int>(_impl->joints.size());
}

void PhysicsWorld::Impl::Wait(JointProxy* j) {
    if (!j->waiting) {
        j->waiting = true;
        waitingJoints.push_back(j);
    }
    changes.jointsToTry = true;
}

void PhysicsWorld::Impl::SyncJoints() {
    changes.jointsToTry = false;
    std::erase_if(waitingJoints, [this](JointProxy* j) {
        if (!Join(j)) {
            // Not joined in this pose: it joins in the pose of the moment its bodies are back.
            j->hasFrames = false;
            return false;
        }
        j->waiting = false;
        return true;
    });
}

bool PhysicsWorld::Impl::Join(JointProxy* j) {
    Joint* joint = j->joint;
    Rigidbody* own = joint->GetComponent<Rigidbody>();
    BodyProxy* a = own ? own->_proxy : nullptr;
    // Bodies of another world have their constraints there.
    if (!a || !a->body || a->changes != &changes) return false;
    Rigidbody* other = joint->connectedBody();
    if (joint->_connectedToBody && !other) return false;  // its body is gone: no pinning to the world
    BodyProxy* b = other ? other->_proxy : nullptr;
    if (other && (!b || !b->body || b == a || b->changes != &changes)) return false;
    if (!j->hasFrames) {
        // One world frame at the anchor, seen from each body: the pose now is the joint's rest.
        const Transform* t = joint->transform();
        const glm::mat3 basis = glm::mat3_cast(t->rotation()) * joint->LocalFrame();
        btMatrix3x3 m;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) m[r][c] = basis[c][r];
        const btTransform anchor(m, ToBt(t->TransformPoint(joint->anchor())));
        j->frame = a->body->getWorldTransform().inverse() * anchor;
        j->connectedFrame = b ? b->body->getWorldTransform().inverse() * anchor : anchor;
        j->hasFrames = true;
    }
    btRigidBody& connected = b ? *b->body : btTypedConstraint::getFixedBody();
    j->constraint = joint->CreateConstraint(*a->body, connected, j->frame, j->connectedFrame);
    joint->ApplyLimits(*j->constraint);
    // Bullet keeps the pair apart through the bodies' links to the constraint; the shared fixed
    // body is never linked.
    world.addConstraint(j->constraint.get(), b && !joint->enableCollision());
    j->body = a;
    j->connected = b;
    a->joints.push_back(j);
    if (b) b->joints.push_back(j);
    return true;
}

void PhysicsWorld::Impl::Unjoin(JointProxy* j) {
    if (!j->constraint) return;
    world.removeConstraint(j->constraint.get());
    j->constraint.reset();
    std::erase(j->body->joints, j);
    if (j->connected) std::erase(j->connected->joints, j);
    j->body = j->connected = nullptr;
    Wait(j);
}

void PhysicsWorld::Impl::UnjoinAll(BodyProxy* b) {
    while (!b->joints.empty()) Unjoin(b->joints.back());
}

}  // namespace engine
