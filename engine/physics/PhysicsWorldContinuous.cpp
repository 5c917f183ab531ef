// Continuous collision: the path of a fast body through one step, swept with a sphere, so that it
// neither passes through a thin solid nor misses a trigger it crossed on the way.
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The size of the placeholder a body without solid colliders is simulated with.
constexpr btScalar kPlaceholderRadius = 0.05f;
constexpr btScalar kMinSweepRadius = 1e-3f;

btTransform At(const btVector3& origin) {
    return btTransform(btQuaternion::getIdentity(), origin);
}

// A sweep meets what the world's pair filter lets the swept object meet in a step, nothing else.
struct FilteredSweep : btCollisionWorld::ConvexResultCallback {
    FilteredSweep(btCollisionObject* me, const PairFilter& filter) : me(me), filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        btBroadphaseProxy* mine = me->getBroadphaseHandle();
        return mine && proxy->m_clientObject != me && filter.needBroadphaseCollision(proxy, mine);
    }

    btCollisionObject* me;
    const PairFilter& filter;
};

// The nearest solid the body runs into. One it moves away from or along (rolling on the ground),
// or into by no more than the allowed penetration, does not hold it back: the step's own contact
// deals with that.
struct FirstSolid : FilteredSweep {
    FirstSolid(btCollisionObject* me, const PairFilter& filter, const btVector3& motion, btScalar allowed)
        : FilteredSweep(me, filter), motion(motion), allowed(allowed) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* hit = r.m_hitCollisionObject;
        if (!hit->hasContactResponse()) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : hit->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (normal.dot(motion) >= -allowed) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hitNormal = normal.normalized();
        return r.m_hitFraction;
    }

    btVector3 motion;
    btScalar allowed;
    btVector3 hitNormal{0, 0, 0};
};

// Every collider the sweep meets, each with the fraction of its first touch.
struct AllMet : FilteredSweep {
    using FilteredSweep::FilteredSweep;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (ColliderProxy* p = AsCollider(r.m_hitCollisionObject)) {
            auto it = std::find_if(met.begin(), met.end(), [p](const auto& m) { return m.first == p; });
            if (it == met.end()) met.emplace_back(p, r.m_hitFraction);
            else it->second = std::min(it->second, r.m_hitFraction);
        }
        return m_closestHitFraction;  // stays 1: everything along the whole path is wanted
    }

    std::vector<std::pair<ColliderProxy*, btScalar>> met;
};

}  // namespace

// The sphere fits inside the body's smallest collider, so a sweep never reports a touch the body's
// own shapes would not make; moving less than that in a step, the discrete test misses nothing.
void PhysicsWorld::Impl::SetUpContinuous(BodyProxy* b) {
    btScalar radius = std::numeric_limits<btScalar>::max();
    for (ColliderProxy* p : b->followers) {
        btVector3 lo, hi;
        p->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        radius = std::min({radius, half.x(), half.y(), half.z()});
    }
    if (b->followers.empty()) radius = kPlaceholderRadius;
    radius = std::max(radius, kMinSweepRadius);
    b->body->setCcdSweptSphereRadius(radius);
    b->body->setCcdMotionThreshold(radius);
}

void PhysicsWorld::Impl::RecordStepStarts() {
    for (BodyProxy* b : simulated)
        if (b->body->getCcdMotionThreshold() > 0.0f) b->stepStart = b->body->getWorldTransform();
}

void PhysicsWorld::Impl::SweepContinuous() {
    for (BodyProxy* b : simulated) {
        btRigidBody* body = b->body.get();
        const btScalar threshold = body->getCcdMotionThreshold();
        if (threshold <= 0.0f) continue;
        const btVector3 from = b->stepStart.getOrigin();
        btTransform pose = body->getWorldTransform();
        btVector3 motion = pose.getOrigin() - from;
        if (motion.length2() <= threshold * threshold) continue;
        btSphereShape sphere(body->getCcdSweptSphereRadius());

        // Stopped where it touches the first solid, its speed into it gone (no bounce). Left to the
        // next step, a body resting exactly on the surface would make no contact and keep its speed.
        if (b->hasSolid) {
            FirstSolid first(body, filter, motion, world.getDispatchInfo().m_allowedCcdPenetration);
            world.convexSweepTest(&sphere, At(from), At(pose.getOrigin()), first);
            if (first.hasHit()) {
                motion *= first.m_closestHitFraction;
                pose.setOrigin(from + motion);
                body->setWorldTransform(pose);
                body->setInterpolationWorldTransform(pose);
                world.updateSingleAabb(body);
                const btVector3 v = body->getLinearVelocity();
                const btScalar into = v.dot(first.hitNormal);
                if (into < 0.0f) body->setLinearVelocity(v - first.hitNormal * into);
            }
        }

        // Triggers crossed on the way, up to where the body now stands.
        for (std::size_t i = 0; i < b->followers.size(); ++i) {
            ColliderProxy* p = b->followers[i];
            const btVector3 start = (b->stepStart * b->followerOffsets[i]).getOrigin();
            const btVector3 end = (pose * b->followerOffsets[i]).getOrigin();
            AllMet met(&p->object3d, filter);
            world.convexSweepTest(&sphere, At(start), At(end), met);
            for (const auto& [other, fraction] : met.met) {
                Collider* a = p->collider;
                Collider* c = other->collider;
                if (a->instanceId() > c->instanceId()) std::swap(a, c);
                sweptTouches.push_back({fraction, a, c});
            }
        }
    }
}

}  // namespace engine
