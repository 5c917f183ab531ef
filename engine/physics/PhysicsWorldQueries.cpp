// Ray casts and sphere overlaps. Results name colliders and bodies by Ref: what a query found may
// be destroyed before the caller is done with it.
#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {
// Query filter shared by rays and overlaps.
struct QueryFilter {
    LayerMask mask;
    bool triggers;
    // Bodies carry the other tag, so AsCollider gives null for them and a query meets only
    // collider objects. The layer is read from the game object rather than from the proxy's copy,
    // so a layer changed a moment ago already counts here.
    bool Accepts(const btBroadphaseProxy* p) const {
        const ColliderProxy* c = AsCollider(static_cast<const btCollisionObject*>(p->m_clientObject));
        return c && (triggers || !c->trigger) && mask.Contains(c->object->layer());
    }
};

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accepts(p); }
    QueryFilter filter;
};

struct AllRay : btCollisionWorld::AllHitsRayResultCallback {
    AllRay(const btVector3& from, const btVector3& to, QueryFilter f)
        : AllHitsRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accepts(p); }
    QueryFilter filter;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, QueryFilter f, std::vector<Collider*>& out)
        : probe(probe), filter(f), out(out) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accepts(p); }
    // Called for each contact point, so one collider can be pushed several times; Overlap removes
    // the repeats.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap between the surfaces. Contact points may be reported before
        // the shapes touch: a gap of 0.00005 still counts as an overlap, one of 0.01 does not.
        if (cp.getDistance() > 1e-4f) return 0;
        // The probe can come as either of the two objects, so the collider found is whichever side
        // is not the probe.
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        if (ColliderProxy* c = AsCollider(other)) out.push_back(c->collider);
        return 0;
    }
    const btCollisionObject* probe;
    QueryFilter filter;
    std::vector<Collider*>& out;
};

// A query ray cut to its usable length; false for a zero direction or a non-positive length.
struct RaySegment {
    btVector3 from, to;
    float dist = 0.0f;
    static bool Make(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                     RaySegment& out) {
        const float len = glm::length(direction);
        // Written as negated comparisons so that NaN fails too and never reaches Bullet.
        if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return false;
        out.dist = std::min(maxDistance, Physics::kMaxRayDistance);
        out.from = ToBt(origin);
        // The direction need not be a unit vector: direction (0, 0, 2) with a distance of 5 ends 5
        // units along z, not 10. Callers multiply Bullet's hit fractions by `dist` to get
        // distances back.
        out.to = ToBt(origin + direction / len * out.dist);
        return true;
    }
};

RaycastHit MakeHit(const ColliderProxy& p, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.point = ToGlm(point);
    h.normal = glm::normalize(ToGlm(normal));
    h.distance = distance;
    h.collider = p.collider;
    h.rigidbody = p.attached;
    return h;
}
}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                           float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    RaySegment seg;
    if (!RaySegment::Make(origin, direction, maxDistance, seg)) return false;
    Impl& m = *_impl;
    // Components may have changed since the last step; without the sync the ray would meet the old
    // poses and shapes.
    m.Sync();
    ClosestRay cb(seg.from, seg.to, QueryFilter{mask, Physics::HitsTriggers(triggers)});
    m.world.rayTest(seg.from, seg.to, cb);
    const bool found = cb.hasHit();
    if (_recordRays) {
        // Only the latest 64 rays are kept; the oldest goes first.
        if (m.rays.size() >= 64) m.rays.erase(m.rays.begin());
        m.rays.push_back({origin, found ? ToGlm(cb.m_hitPointWorld) : ToGlm(seg.to), found, Time::time});
    }
    // The filter let only tagged colliders through, so AsCollider cannot be null here. A closest
    // fraction of 0.25 on a segment of 20 units gives a distance of 5.
    if (found && hit)
        *hit = MakeHit(*AsCollider(cb.m_collisionObject), cb.m_hitPointWorld, cb.m_hitNormalWorld,
                       cb.m_closestHitFraction * seg.dist);
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    RaySegment seg;
    if (!RaySegment::Make(origin, direction, maxDistance, seg)) return out;
    Impl& m = *_impl;
    m.Sync();
    AllRay cb(seg.from, seg.to, QueryFilter{mask, Physics::HitsTriggers(triggers)});
    m.world.rayTest(seg.from, seg.to, cb);
    // The nearest hit of each collider (a mesh can be crossed more than once).
    std::vector<std::pair<const ColliderProxy*, int>> nearest;
    // Each entry holds a collider and the index of its best hit so far. A mesh crossed at
    // fractions 0.5 and then 0.2 keeps one entry, whose index moves to the second hit.
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        const ColliderProxy* p = AsCollider(cb.m_collisionObjects[i]);
        auto it = std::find_if(nearest.begin(), nearest.end(), [&](const auto& n) { return n.first == p; });
        if (it == nearest.end())
            nearest.emplace_back(p, i);
        else if (cb.m_hitFractions[i] < cb.m_hitFractions[it->second])
            it->second = i;
    }
    // Bullet gives the hits in no order of distance. The stable sort leaves hits at equal
    // fractions in the order they were reported.
    std::stable_sort(nearest.begin(), nearest.end(), [&](const auto& a, const auto& b) {
        return cb.m_hitFractions[a.second] < cb.m_hitFractions[b.second];
    });
    out.reserve(nearest.size());
    for (const auto& [p, i] : nearest)
        out.push_back(
            MakeHit(*p, cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i], cb.m_hitFractions[i] * seg.dist));
    return out;
}

// Replaces the contents of `out` with raw pointers, each collider once. They are good only until
// something can destroy a collider, so OverlapSphere turns them into Refs.
void PhysicsWorld::Overlap(const glm::vec3& center, float radius, LayerMask mask,
                           QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    out.clear();
    if (!(radius >= 0.0f)) return;
    Impl& m = *_impl;
    m.Sync();
    // A radius of zero is allowed and becomes a tiny sphere, which makes it a test of a point.
    btSphereShape sphere(std::max(radius, 1e-5f));
    // The probe lives on the stack and is never added to the world; contactTest only borrows it
    // and its shape for the call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform t;
    t.setIdentity();
    t.setOrigin(ToBt(center));
    probe.setWorldTransform(t);
    OverlapCallback cb(&probe, QueryFilter{mask, Physics::HitsTriggers(triggers)}, out);
    m.world.contactTest(&probe, cb);
    // Sorting by instance id puts repeats side by side, as std::unique needs, and makes the result
    // independent of the broadphase's order.
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->instanceId() < b->instanceId(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                 QueryTriggerInteraction triggers, std::vector<Ref<Collider>>& out) {
    thread_local std::vector<Collider*> found;
    Overlap(center, radius, mask, triggers, found);
    // Results are added after what the caller already has in `out`; unlike Overlap, nothing is
    // cleared.
    out.reserve(out.size() + found.size());
    for (Collider* c : found) out.emplace_back(c);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask mask,
                               QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f)) return false;
    Impl& m = *_impl;
    m.Sync();
    // The box the contact test looks in, made the way it makes it.
    const btSphereShape sphere(std::max(radius, 1e-5f));
    btTransform t;
    t.setIdentity();
    t.setOrigin(ToBt(center));
    btVector3 lo, hi;
    sphere.getAabb(t, lo, hi);
    const QueryFilter filter{mask, Physics::HitsTriggers(triggers)};
    // The filter runs afresh on every call, so a collider that changed its layer or trigger state
    // enters or leaves this list and an old answer no longer matches.
    CollidersIn(m.broadphase, lo, hi, filter, m.seen);
    // An answer is reused only if the question is the same bit for bit and the same colliders,
    // with the same placement counts, stand in the box. Comparing bits can only cost a needless
    // test, as when 0.0 meets -0.0.
    for (const Impl::SphereCheck& k : m.sphereChecks)
        if (k.used && SameBits(k.center, center) && SameBits(k.radius, radius) && k.mask == mask.value &&
            k.triggers == filter.triggers && k.met.Unchanged(m.worldVersion, m.seen))
            return k.hit;

    thread_local std::vector<Collider*> found;
    Overlap(center, radius, mask, triggers, found);
    Impl::SphereCheck& k = m.sphereChecks[m.nextSphereCheck];
    // The slots are filled in turn, 0, 1, 2, 3 and then 0 again, so four alternating checks can
    // all stay remembered.
    m.nextSphereCheck = (m.nextSphereCheck + 1) % static_cast<int>(std::size(m.sphereChecks));
    k.used = true;
    k.center = center;
    k.radius = radius;
    k.mask = mask.value;
    k.triggers = filter.triggers;
    k.met.worldVersion = m.worldVersion;
    // Swapping hands the slot's old buffer back as scratch, which saves an allocation on the next
    // check.
    k.met.around.swap(m.seen);
    k.hit = !found.empty();
    return k.hit;
}

}  // namespace engine
