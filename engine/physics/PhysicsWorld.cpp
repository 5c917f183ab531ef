#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

bool LayersCollide(int a, int b) { return !Physics::GetIgnoreLayerCollision(a, b); }
}  // namespace

// How a collider takes part: fixed in place, moved by its transform (kinematic bodies, character
// controllers, colliders under a body), or a part of a dynamic body that follows the simulation.
enum class ProxyKind { Static, Kinematic, DynamicPart };

struct ColliderProxy {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    std::uint64_t id = 0;
    ProxyKind kind = ProxyKind::Static;
    Rigidbody* attached = nullptr;  // registered body on the object or a parent
    bool trigger = false;
    bool mover = false;  // sets off triggers
    bool character = false;
    int layer = 0;
    std::unique_ptr<btCollisionShape> shape;
    glm::vec3 shapeScale{0.0f};
    btCollisionObject object3d;
    bool inWorld = false;
    bool dirty = true;
    bool shapeDirty = true;
    glm::vec3 lastPos{NAN};
    glm::quat lastRot{1, 0, 0, 0};
    glm::vec3 lastScale{NAN};
    std::size_t index = 0;
};

struct BodyProxy {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> followers;  // DynamicPart proxies, solid and trigger
    std::vector<btTransform> followerOffsets;
    bool hasSolid = false;
    bool dirty = true;
    int layer = 0;
    glm::vec3 writtenPos{NAN};
    glm::quat writtenRot{1, 0, 0, 0};
    std::size_t index = 0;
};

namespace {
ColliderProxy* AsCollider(const btCollisionObject* o) {
    return o && o->getUserIndex() == kColliderTag ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}
BodyProxy* AsBody(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyTag ? static_cast<BodyProxy*>(o->getUserPointer()) : nullptr;
}

// Which pairs Bullet may even consider: bodies against bodies and solid non-body colliders;
// collider against collider only for a trigger pair with something moving on one side.
bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) {
    BodyProxy* ba = AsBody(a);
    BodyProxy* bb = AsBody(b);
    ColliderProxy* ca = AsCollider(a);
    ColliderProxy* cb = AsCollider(b);
    if (ba && bb) return ba != bb && ba->hasSolid && bb->hasSolid && LayersCollide(ba->layer, bb->layer);
    if (ba || bb) {
        BodyProxy* body = ba ? ba : bb;
        ColliderProxy* c = ca ? ca : cb;
        return c && body->hasSolid && !c->trigger && c->kind != ProxyKind::DynamicPart && c->attached != body->rb &&
               LayersCollide(body->layer, c->layer);
    }
    if (!ca || !cb) return false;
    if (!(ca->trigger || cb->trigger) || !(ca->mover || cb->mover)) return false;
    if (ca->object == cb->object || (ca->attached && ca->attached == cb->attached)) return false;
    return LayersCollide(ca->layer, cb->layer);
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                           static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// Query filter shared by rays and overlaps.
struct QueryFilter {
    LayerMask mask;
    bool triggers;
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
    AllRay(const btVector3& from, const btVector3& to, QueryFilter f) : AllHitsRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accepts(p); }
    QueryFilter filter;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, QueryFilter f, std::vector<Collider*>& out)
        : probe(probe), filter(f), out(out) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accepts(p); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 1e-4f) return 0;
        const btCollisionObject* other = w0->getCollisionObject() == probe ? w1->getCollisionObject()
                                                                           : w0->getCollisionObject();
        if (ColliderProxy* c = AsCollider(other)) out.push_back(c->collider);
        return 0;
    }
    const btCollisionObject* probe;
    QueryFilter filter;
    std::vector<Collider*>& out;
};

// Solid things a character sweeps against: not triggers, not itself, not layers it ignores.
struct CharacterFilter {
    const ColliderProxy* self;
    int layer;
    bool Accepts(const btBroadphaseProxy* p) const {
        const ColliderProxy* c = AsCollider(static_cast<const btCollisionObject*>(p->m_clientObject));
        return c && c != self && !c->trigger && LayersCollide(layer, c->layer);
    }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, CharacterFilter f)
        : ClosestConvexResultCallback(from, to), filter(f), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accepts(p); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we move away from do not stop us (we may start touching them).
        if (n.dot(dir) >= -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
    CharacterFilter filter;
    btVector3 dir;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const btCollisionObject* probe, CharacterFilter f) : probe(probe), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accepts(p); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = cp.getDistance();
        if (d >= 0.0f) return 0;
        // The normal points from B towards A; we want it pointing at the probe.
        btVector3 n = cp.m_normalWorldOnB;
        if (w0->getCollisionObject() != probe) n = -n;
        push += n * -d;
        ++count;
        return 0;
    }
    const btCollisionObject* probe;
    CharacterFilter filter;
    btVector3 push{0, 0, 0};
    int count = 0;
};
}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderProxy>> proxies;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<ColliderProxy*> dirtyProxies;
    std::vector<BodyProxy*> dirtyBodies;
    std::uint64_t syncedChange = ~0ull;
    unsigned matrixVersion = ~0u;

    struct Pair {
        Collider* a;
        Collider* b;
        std::shared_ptr<const bool> aliveA, aliveB;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> pairs;

    struct Ray {
        glm::vec3 from, to;
        bool hit;
        double time;
    };
    std::vector<Ray> rays;

    Impl() {
        world.setGravity(btVector3(0, 0, 0));
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
    }

    // --- registration -------------------------------------------------------------------------

    void MarkDirty(ColliderProxy* p) {
        if (!p->dirty) {
            p->dirty = true;
            dirtyProxies.push_back(p);
        }
    }

    void RemoveFromWorld(ColliderProxy* p) {
        if (p->inWorld) world.removeCollisionObject(&p->object3d);
        p->inWorld = false;
    }

    // Takes the body out of the simulation at once (its parts may be about to change); it is
    // built again at the next sync.
    void TearDown(BodyProxy* b) {
        if (b->body) {
            b->rb->_velocity = ToGlm(b->body->getLinearVelocity());
            b->rb->_angularVelocity = ToGlm(b->body->getAngularVelocity());
            world.removeRigidBody(b->body.get());
            b->body.reset();
        }
        b->compound.reset();
        b->followers.clear();
        b->followerOffsets.clear();
        if (!b->dirty) {
            b->dirty = true;
            dirtyBodies.push_back(b);
        }
    }

    void MarkSubtreeDirty(GameObject* g) {
        std::vector<Collider*> cs;
        g->GetComponentsInChildren(cs, true);
        for (Collider* c : cs)
            if (c->_proxy) MarkDirty(c->_proxy);
    }

    static glm::vec3 ShapeScale(const ColliderProxy& p) {
        return p.character ? glm::vec3(1.0f) : p.collider->transform()->lossyScale();
    }

    void Classify(ColliderProxy* p) {
        Collider* c = p->collider;
        p->trigger = c->isTrigger();
        p->character = c->isCharacter();
        p->layer = p->object->layer();
        Rigidbody* rb = c->attachedRigidbody();
        p->attached = rb && rb->_proxy ? rb : nullptr;
        if (p->character || (!p->attached && c->GetComponentInParent<CharacterController>())) {
            // Colliders carried by a character move with it.
            p->kind = ProxyKind::Kinematic;
        } else if (!p->attached) {
            p->kind = ProxyKind::Static;
        } else if (!p->attached->isKinematic() && p->attached->gameObject() == p->object &&
                   !dynamic_cast<MeshCollider*>(c)) {
            p->kind = ProxyKind::DynamicPart;
        } else {
            p->kind = ProxyKind::Kinematic;
        }
        p->mover = p->kind != ProxyKind::Static;
    }

    void PlaceProxy(ColliderProxy* p, const glm::vec3& pos, const glm::quat& rot) {
        p->lastPos = pos;
        p->lastRot = rot;
        const glm::mat4 m = p->collider->shapeToWorld();
        btTransform t;
        t.setFromOpenGLMatrix(&m[0][0]);
        // shapeToWorld carries no scale, so the basis is a pure rotation.
        p->object3d.setWorldTransform(t);
        p->object3d.setInterpolationWorldTransform(t);
        if (p->inWorld) world.updateSingleAabb(&p->object3d);
    }

    void Rebuild(ColliderProxy* p) {
        p->dirty = false;
        const ProxyKind oldKind = p->kind;
        Rigidbody* oldAttached = p->attached;
        const bool oldTrigger = p->trigger;
        Classify(p);
        const glm::vec3 scale = ShapeScale(*p);
        const bool newShape = p->shapeDirty || !p->shape || scale != p->shapeScale;
        const bool changed = newShape || !p->inWorld || oldKind != p->kind || oldAttached != p->attached ||
                             oldTrigger != p->trigger;
        if (changed) {
            for (Rigidbody* rb : {oldAttached, p->attached})
                if (rb && rb->_proxy) TearDown(rb->_proxy);
        }
        RemoveFromWorld(p);
        if (newShape) {
            p->shape = p->collider->CreateShape(scale);
            p->shapeScale = scale;
            p->shapeDirty = false;
        }
        p->lastScale = p->collider->transform()->lossyScale();
        p->object3d.setCollisionShape(p->shape.get());
        int flags = 0;
        if (p->kind == ProxyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        else flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (p->trigger || p->kind == ProxyKind::DynamicPart) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        p->object3d.setCollisionFlags(flags);
        p->object3d.forceActivationState(p->kind == ProxyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        p->object3d.setUserIndex(kColliderTag);
        p->object3d.setUserPointer(p);
        const Transform* t = p->collider->transform();
        PlaceProxy(p, t->position(), t->rotation());
        world.addCollisionObject(&p->object3d, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        p->inWorld = true;
    }

    void Build(BodyProxy* b) {
        b->dirty = false;
        Rigidbody* rb = b->rb;
        b->layer = rb->gameObject()->layer();
        if (rb->isKinematic()) return;
        const Transform* t = rb->transform();
        const glm::vec3 pos = t->position();
        const glm::quat rot = t->rotation();
        const btTransform bodyPose(ToBt(rot), ToBt(pos));
        b->compound = std::make_unique<btCompoundShape>(false);
        b->hasSolid = false;
        for (Collider* c : rb->gameObject()->GetComponents<Collider>()) {
            ColliderProxy* p = c->_proxy;
            if (!p || p->kind != ProxyKind::DynamicPart || p->attached != rb) continue;
            const btTransform offset = bodyPose.inverse() * p->object3d.getWorldTransform();
            b->followers.push_back(p);
            b->followerOffsets.push_back(offset);
            if (!p->trigger) {
                b->compound->addChildShape(offset, p->shape.get());
                b->hasSolid = true;
            }
        }
        btCollisionShape* shape = b->compound.get();
        if (!b->hasSolid) {
            if (!b->placeholder) b->placeholder = std::make_unique<btSphereShape>(0.05f);
            shape = b->placeholder.get();
        }
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(rb->mass(), inertia);
        btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, shape, inertia);
        info.m_startWorldTransform = bodyPose;
        info.m_friction = 0.6f;
        info.m_restitution = 0.1f;
        b->body = std::make_unique<btRigidBody>(info);
        b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->body->setUserIndex(kBodyTag);
        b->body->setUserPointer(b);
        b->body->forceActivationState(DISABLE_DEACTIVATION);
        b->body->setDamping(0.0f, std::min(rb->angularDrag(), 1.0f));
        b->body->setAngularFactor(rb->freezeRotation() ? 0.0f : 1.0f);
        if (!b->hasSolid) b->body->setCollisionFlags(b->body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        b->body->setLinearVelocity(ToBt(rb->_velocity));
        b->body->setAngularVelocity(ToBt(rb->freezeRotation() ? glm::vec3(0.0f) : rb->_angularVelocity));
        world.addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        b->writtenPos = pos;
        b->writtenRot = rot;
    }

    void PlaceFollowers(BodyProxy* b, const btTransform& pose) {
        for (std::size_t i = 0; i < b->followers.size(); ++i) {
            ColliderProxy* p = b->followers[i];
            const btTransform t = pose * b->followerOffsets[i];
            p->object3d.setWorldTransform(t);
            p->object3d.setInterpolationWorldTransform(t);
            world.updateSingleAabb(&p->object3d);
        }
    }

    // --- sync ---------------------------------------------------------------------------------

    void Sync() {
        if (matrixVersion != Physics::layerMatrixVersion()) {
            matrixVersion = Physics::layerMatrixVersion();
            RefilterAll();
        }
        if (!dirtyProxies.empty() || !dirtyBodies.empty()) {
            // Rebuilding a proxy can tear a body down, which never dirties proxies again.
            for (std::size_t i = 0; i < dirtyProxies.size(); ++i) Rebuild(dirtyProxies[i]);
            dirtyProxies.clear();
            for (std::size_t i = 0; i < dirtyBodies.size(); ++i) Build(dirtyBodies[i]);
            dirtyBodies.clear();
            syncedChange = ~0ull;
        }
        if (syncedChange == Transform::changeCount()) return;
        syncedChange = Transform::changeCount();
        for (auto& up : proxies) {
            ColliderProxy* p = up.get();
            if (p->kind == ProxyKind::DynamicPart) continue;
            const Transform* t = p->collider->transform();
            const glm::vec3 pos = t->position();
            const glm::quat rot = t->rotation();
            const glm::vec3 scale = t->lossyScale();
            if (scale != p->lastScale) {
                p->lastScale = scale;
                if (!p->character) {
                    p->shapeDirty = true;
                    MarkDirty(p);
                    continue;
                }
            }
            if (pos != p->lastPos || rot != p->lastRot) PlaceProxy(p, pos, rot);
        }
        for (auto& ub : bodies) {
            BodyProxy* b = ub.get();
            if (!b->body) continue;
            const Transform* t = b->rb->transform();
            for (ColliderProxy* p : b->followers)
                if (p->collider->transform()->lossyScale() != p->lastScale) {
                    p->shapeDirty = true;
                    MarkDirty(p);
                }
            const glm::vec3 pos = t->position();
            const glm::quat rot = t->rotation();
            if (pos == b->writtenPos && rot == b->writtenRot) continue;
            // Moved by hand: teleport.
            const btTransform pose(ToBt(rot), ToBt(pos));
            b->body->setWorldTransform(pose);
            b->body->setInterpolationWorldTransform(pose);
            world.updateSingleAabb(b->body.get());
            b->writtenPos = pos;
            b->writtenRot = rot;
            PlaceFollowers(b, pose);
        }
        if (!dirtyProxies.empty()) {
            for (std::size_t i = 0; i < dirtyProxies.size(); ++i) Rebuild(dirtyProxies[i]);
            dirtyProxies.clear();
            for (std::size_t i = 0; i < dirtyBodies.size(); ++i) Build(dirtyBodies[i]);
            dirtyBodies.clear();
        }
    }

    void Refilter(btCollisionObject* o) {
        if (o->getBroadphaseHandle()) world.refreshBroadphaseProxy(o);
    }

    void RefilterAll() {
        for (auto& p : proxies)
            if (p->inWorld) Refilter(&p->object3d);
        for (auto& b : bodies)
            if (b->body) Refilter(b->body.get());
    }

    void CheckLayers() {
        for (auto& p : proxies)
            if (p->inWorld && p->object->layer() != p->layer) {
                p->layer = p->object->layer();
                Refilter(&p->object3d);
            }
        for (auto& b : bodies)
            if (b->body && b->rb->gameObject()->layer() != b->layer) {
                b->layer = b->rb->gameObject()->layer();
                Refilter(b->body.get());
            }
    }

    // --- triggers -----------------------------------------------------------------------------

    static void Send(Collider* self, Collider* other, bool enter) {
        GameObject* g = self->gameObject();
        std::vector<Component*> list;
        list.reserve(g->components().size());
        for (auto& c : g->components()) list.push_back(c.get());
        std::vector<std::shared_ptr<const bool>> alive;
        for (Component* c : list) alive.push_back(c->AliveFlag());
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!*alive[i]) continue;
            if (enter) list[i]->OnTriggerEnter(other);
            else list[i]->OnTriggerExit(other);
        }
    }

    static std::pair<std::uint64_t, std::uint64_t> Key(const Collider* a, const Collider* b) {
        return {std::min(a->instanceId(), b->instanceId()), std::max(a->instanceId(), b->instanceId())};
    }

    void Dispatch(const Pair& p, bool enter) {
        const auto key = Key(p.a, p.b);
        if (*p.aliveA) Send(p.a, p.b, enter);
        // The first side's handlers may have ended the pair (and reported its exit already).
        if (enter && !pairs.count(key)) return;
        if (*p.aliveB) Send(p.b, p.a, enter);
    }

    void UpdateTriggers() {
        std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Collider*, Collider*>> current;
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            ColliderProxy* a = AsCollider(m->getBody0());
            ColliderProxy* b = AsCollider(m->getBody1());
            if (!a || !b || !(a->trigger || b->trigger)) continue;
            bool touching = false;
            for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0.0f;
            if (!touching) continue;
            Collider* ca = a->collider;
            Collider* cb = b->collider;
            if (ca->instanceId() > cb->instanceId()) std::swap(ca, cb);
            current.emplace(Key(ca, cb), std::make_pair(ca, cb));
        }
        std::vector<Pair> exits, enters;
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (!current.count(it->first)) {
                exits.push_back(it->second);
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& [key, cs] : current)
            if (!pairs.count(key)) enters.push_back({cs.first, cs.second, cs.first->AliveFlag(), cs.second->AliveFlag()});
        for (const Pair& p : exits) Dispatch(p, false);
        for (const Pair& p : enters) {
            // An earlier handler may have disabled either side.
            if (!*p.aliveA || !*p.aliveB || !p.a->_proxy || !p.b->_proxy) continue;
            pairs.emplace(Key(p.a, p.b), p);
            Dispatch(p, true);
        }
    }

    void EndPairsOf(Collider* c, bool notify) {
        std::vector<Pair> ended;
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.a == c || it->second.b == c) {
                ended.push_back(it->second);
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
        if (notify)
            for (const Pair& p : ended) Dispatch(p, false);
    }

    // --- character movement --------------------------------------------------------------------

    struct Sweep {
        bool hit = false;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
    };

    // Moves `pos` along `delta`, stopping `skin` short of the first surface it would touch.
    Sweep SweepMove(const btConvexShape* shape, const CharacterFilter& f, float skin, glm::vec3& pos,
                    const glm::vec3& delta, float* movedFraction) {
        Sweep s;
        const float len = glm::length(delta);
        if (movedFraction) *movedFraction = 1.0f;
        if (len < 1e-6f) return s;
        const glm::vec3 dir = delta / len;
        const btVector3 from = ToBt(pos), to = ToBt(pos + dir * (len + skin));
        SweepCallback cb(from, to, f);
        btTransform a, b;
        a.setIdentity();
        b.setIdentity();
        a.setOrigin(from);
        b.setOrigin(to);
        world.convexSweepTest(shape, a, b, cb, 0.0f);
        if (!cb.hasHit()) {
            pos += delta;
            return s;
        }
        const float d = std::clamp(cb.m_closestHitFraction * (len + skin) - skin, 0.0f, len);
        pos += dir * d;
        if (movedFraction) *movedFraction = d / len;
        s.hit = true;
        s.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        s.point = ToGlm(cb.m_hitPointWorld);
        return s;
    }

    void Depenetrate(btCollisionObject& probe, const CharacterFilter& f, glm::vec3& pos) {
        for (int i = 0; i < 4; ++i) {
            btTransform t;
            t.setIdentity();
            t.setOrigin(ToBt(pos));
            probe.setWorldTransform(t);
            PenetrationCallback cb(&probe, f);
            world.contactTest(&probe, cb);
            if (cb.count == 0) return;
            glm::vec3 push = ToGlm(cb.push) / float(cb.count);
            const float len = glm::length(push);
            if (len < 1e-5f) return;
            pos += push * std::min(1.0f, 0.5f / len) + push / len * 1e-3f;
        }
    }

    // `maxEdge`: the highest ledge edge the character may stand on (its feet plus the step height).
    bool Walkable(const Sweep& s, const glm::vec3& pos, float cosLimit, float maxEdge, const CharacterFilter& f) {
        if (s.normal.y >= cosLimit) return true;
        if (s.normal.y <= 0.0f || s.point.y > maxEdge) return false;
        // A ledge's edge gives a tilted normal; what counts is the surface just past it.
        glm::vec3 out(s.point.x - pos.x, 0.0f, s.point.z - pos.z);
        const float l = glm::length(out);
        if (l < 1e-5f) return false;
        out /= l;
        const glm::vec3 from = s.point + out * 0.02f + glm::vec3(0, 0.05f, 0);
        const glm::vec3 to = from - glm::vec3(0, 0.15f, 0);
        struct ProbeRay : btCollisionWorld::ClosestRayResultCallback {
            ProbeRay(const btVector3& a, const btVector3& b, CharacterFilter f) : ClosestRayResultCallback(a, b), f(f) {}
            bool needsCollision(btBroadphaseProxy* p) const override { return f.Accepts(p); }
            CharacterFilter f;
        } ray(ToBt(from), ToBt(to), f);
        world.rayTest(ToBt(from), ToBt(to), ray);
        return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= cosLimit;
    }

    CollisionFlags MovePass(CharacterController& cc, ColliderProxy* self, glm::vec3& pos, const glm::vec3& motion,
                            float stepUp, bool& grounded, bool& steepLanding) {
        const btConvexShape* shape = static_cast<const btConvexShape*>(self->shape.get());
        const CharacterFilter f{self, self->layer};
        const float skin = std::max(cc.skinWidth(), 1e-3f);
        const float cosLimit = std::cos(glm::radians(std::clamp(cc.slopeLimit(), 0.0f, 90.0f)));
        const float halfSegment = std::max(cc.height() * 0.5f - cc.radius(), 0.0f);
        CollisionFlags flags = CollisionFlags::None;
        grounded = false;
        steepLanding = false;
        const float maxEdge = pos.y - std::max(cc.height() * 0.5f, cc.radius()) + cc.stepOffset() + skin;
        auto classify = [&](const Sweep& s, bool walkable) {
            if (s.point.y > pos.y + halfSegment) flags = flags | CollisionFlags::Above;
            else if (walkable) flags = flags | CollisionFlags::Below;
            else flags = flags | CollisionFlags::Sides;
        };

        const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
        const float vertical = motion.y;

        // Up: the step height plus any rise.
        const float upDist = stepUp + std::max(vertical, 0.0f);
        float raised = 0.0f;
        if (upDist > 0.0f) {
            const float before = pos.y;
            Sweep s = SweepMove(shape, f, skin, pos, glm::vec3(0, upDist, 0), nullptr);
            if (s.hit) flags = flags | CollisionFlags::Above;
            raised = std::max(pos.y - before - std::max(vertical, 0.0f), 0.0f);
        }

        // Sideways: slide along what we hit; steep surfaces act as vertical walls.
        glm::vec3 remaining = horizontal;
        for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
            float frac = 1.0f;
            Sweep s = SweepMove(shape, f, skin, pos, remaining, &frac);
            if (!s.hit) break;
            remaining *= 1.0f - frac;
            const bool walkable = s.normal.y >= cosLimit;
            classify(s, walkable);
            glm::vec3 plane = s.normal;
            if (!walkable) {
                plane.y = 0.0f;
                const float l = glm::length(plane);
                if (l < 1e-5f) break;
                plane /= l;
            }
            remaining -= plane * glm::dot(remaining, plane);
            if (glm::dot(remaining, horizontal) <= 0.0f) break;
        }

        // Down: undo the step and apply any fall; land on walkable ground, slide off steep slopes.
        const float downDist = raised + std::max(-vertical, 0.0f);
        remaining = glm::vec3(0, -downDist, 0);
        for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
            float frac = 1.0f;
            Sweep s = SweepMove(shape, f, skin, pos, remaining, &frac);
            if (!s.hit) break;
            remaining *= 1.0f - frac;
            if (Walkable(s, pos, cosLimit, maxEdge, f)) {
                classify(s, true);
                grounded = s.point.y <= pos.y + halfSegment;
                break;
            }
            classify(s, false);
            if (s.normal.y > 0.0f) steepLanding = true;
            remaining -= s.normal * glm::dot(remaining, s.normal);
            if (remaining.y > 0.0f) remaining.y = 0.0f;
        }
        return flags;
    }

    CollisionFlags MoveCharacter(CharacterController& cc, const glm::vec3& motion, bool& grounded, glm::vec3& moved) {
        Sync();
        ColliderProxy* self = cc._proxy;
        Transform* t = cc.transform();
        const glm::vec3 start = t->position() + cc.center();
        glm::vec3 pos = start;
        btCollisionObject probe;
        probe.setCollisionShape(self->shape.get());
        const CharacterFilter f{self, self->layer};
        Depenetrate(probe, f, pos);
        const glm::vec3 from = pos;
        const bool sideways = motion.x * motion.x + motion.z * motion.z > 1e-12f;
        bool steep = false;
        CollisionFlags flags = MovePass(cc, self, pos, motion, sideways ? cc.stepOffset() : 0.0f, grounded, steep);
        if (sideways && steep && cc.stepOffset() > 0.0f) {
            // Stepping up put us on a slope too steep to stand on: move again without the step.
            pos = from;
            flags = MovePass(cc, self, pos, motion, 0.0f, grounded, steep);
        }
        moved = pos - start;
        t->SetPosition(pos - cc.center());
        PlaceProxy(self, t->position(), t->rotation());
        return flags;
    }
};

// --- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
    s_current = this;
    // Components that woke before the world existed join it now.
    if (Runtime* rt = Runtime::TryCurrent()) {
        for (Rigidbody* b : rt->FindObjectsOfType<Rigidbody>())
            if (b->isActiveAndEnabled()) Register(b);
        for (Collider* c : rt->FindObjectsOfType<Collider>())
            if (c->isActiveAndEnabled()) Register(c);
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (s_current == this) s_current = nullptr;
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

void PhysicsWorld::Register(Collider* c) {
    if (c->_world) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = c;
    p->object = c->gameObject();
    p->id = c->instanceId();
    p->index = _impl->proxies.size();
    p->dirty = false;
    c->_world = this;
    c->_proxy = p.get();
    _impl->MarkDirty(p.get());
    _impl->proxies.push_back(std::move(p));
}

void PhysicsWorld::Unregister(Collider* c, bool notify) {
    if (c->_world != this || !c->_proxy) return;
    ColliderProxy* p = c->_proxy;
    Impl& m = *_impl;
    if (p->attached && p->attached->_proxy) m.TearDown(p->attached->_proxy);
    m.RemoveFromWorld(p);
    std::erase(m.dirtyProxies, p);
    c->_world = nullptr;
    c->_proxy = nullptr;
    const std::size_t i = p->index;
    std::swap(m.proxies[i], m.proxies.back());
    m.proxies[i]->index = i;
    m.proxies.pop_back();
    // The collider is gone from the world before anyone hears of it.
    m.EndPairsOf(c, notify);
}

void PhysicsWorld::ShapeChanged(Collider* c) {
    if (!c->_proxy) return;
    c->_proxy->shapeDirty = true;
    _impl->MarkDirty(c->_proxy);
}

void PhysicsWorld::TriggerChanged(Collider* c) {
    if (c->_proxy) _impl->MarkDirty(c->_proxy);
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (b->_world) return;
    auto p = std::make_unique<BodyProxy>();
    p->rb = b;
    p->index = _impl->bodies.size();
    p->dirty = false;
    b->_world = this;
    b->_proxy = p.get();
    _impl->TearDown(p.get());
    _impl->bodies.push_back(std::move(p));
    _impl->MarkSubtreeDirty(b->gameObject());
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    if (b->_world != this || !b->_proxy) return;
    Impl& m = *_impl;
    BodyProxy* p = b->_proxy;
    m.TearDown(p);
    std::erase(m.dirtyBodies, p);
    b->_world = nullptr;
    b->_proxy = nullptr;
    const std::size_t i = p->index;
    std::swap(m.bodies[i], m.bodies.back());
    m.bodies[i]->index = i;
    m.bodies.pop_back();
    // The component may be deleted before the next sync: nothing may keep pointing at it.
    for (auto& c : m.proxies)
        if (c->attached == b) {
            c->attached = nullptr;
            m.MarkDirty(c.get());
        }
}

void PhysicsWorld::BodyChanged(Rigidbody* b) {
    if (!b->_proxy) return;
    _impl->TearDown(b->_proxy);
    _impl->MarkSubtreeDirty(b->gameObject());
}

void PhysicsWorld::PushVelocity(Rigidbody* b) {
    if (b->_proxy && b->_proxy->body) {
        b->_proxy->body->setLinearVelocity(ToBt(b->_velocity));
        b->_proxy->body->setAngularVelocity(ToBt(b->_angularVelocity));
    }
}

void PhysicsWorld::SyncTransforms() { _impl->Sync(); }

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *_impl;
    m.Sync();
    m.CheckLayers();
    for (auto& b : m.bodies) {
        if (!b->body) continue;
        Rigidbody* rb = b->rb;
        b->body->setGravity(rb->useGravity() ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
        b->body->applyCentralForce(ToBt(rb->_pendingForce));
        b->body->applyTorque(ToBt(rb->_pendingTorque));
        rb->_pendingForce = rb->_pendingTorque = glm::vec3(0.0f);
    }
    m.world.stepSimulation(dt, 0, dt);
    for (auto& b : m.bodies) {
        if (!b->body) continue;
        Rigidbody* rb = b->rb;
        btVector3 v = b->body->getLinearVelocity();
        if (rb->drag() > 0.0f) {
            v *= 1.0f / (1.0f + rb->drag() * dt);
            b->body->setLinearVelocity(v);
        }
        rb->_velocity = ToGlm(v);
        rb->_angularVelocity = ToGlm(b->body->getAngularVelocity());
        const btTransform& pose = b->body->getWorldTransform();
        Transform* t = rb->transform();
        t->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        b->writtenPos = t->position();
        b->writtenRot = t->rotation();
        m.PlaceFollowers(b.get(), pose);
    }
    m.UpdateTriggers();
}

namespace {
// A query ray cut to its usable length; false for a zero direction or a non-positive length.
struct RaySegment {
    btVector3 from, to;
    float dist = 0.0f;
    static bool Make(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaySegment& out) {
        const float len = glm::length(direction);
        if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return false;
        out.dist = std::min(maxDistance, Physics::kMaxRayDistance);
        out.from = ToBt(origin);
        out.to = ToBt(origin + direction / len * out.dist);
        return true;
    }
};
}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
    RaySegment seg;
    if (!RaySegment::Make(origin, direction, maxDistance, seg)) return false;
    Impl& m = *_impl;
    m.Sync();
    const float dist = seg.dist;
    const btVector3 from = seg.from, to = seg.to;
    ClosestRay cb(from, to, QueryFilter{mask, Physics::HitsTriggers(triggers)});
    m.world.rayTest(from, to, cb);
    const bool found = cb.hasHit();
    if (_recordRays) {
        if (m.rays.size() >= 64) m.rays.erase(m.rays.begin());
        m.rays.push_back({origin, found ? ToGlm(cb.m_hitPointWorld) : ToGlm(to), found, Time::time});
    }
    if (found && hit) {
        ColliderProxy* p = AsCollider(cb.m_collisionObject);
        hit->point = ToGlm(cb.m_hitPointWorld);
        hit->normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        hit->distance = cb.m_closestHitFraction * dist;
        hit->collider = p->collider;
        hit->rigidbody = p->attached;
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    RaySegment seg;
    if (!RaySegment::Make(origin, direction, maxDistance, seg)) return out;
    Impl& m = *_impl;
    m.Sync();
    const float dist = seg.dist;
    const btVector3 from = seg.from, to = seg.to;
    AllRay cb(from, to, QueryFilter{mask, Physics::HitsTriggers(triggers)});
    m.world.rayTest(from, to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        ColliderProxy* p = AsCollider(cb.m_collisionObjects[i]);
        const float d = cb.m_hitFractions[i] * dist;
        auto it = std::find_if(out.begin(), out.end(), [&](const RaycastHit& h) { return h.collider == p->collider; });
        if (it != out.end() && it->distance <= d) continue;
        RaycastHit h;
        h.point = ToGlm(cb.m_hitPointWorld[i]);
        h.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld[i]));
        h.distance = d;
        h.collider = p->collider;
        h.rigidbody = p->attached;
        if (it != out.end()) *it = h;
        else out.push_back(h);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    if (!(radius >= 0.0f)) return;
    Impl& m = *_impl;
    m.Sync();
    btSphereShape sphere(std::max(radius, 1e-5f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform t;
    t.setIdentity();
    t.setOrigin(ToBt(center));
    probe.setWorldTransform(t);
    const std::size_t first = out.size();
    OverlapCallback cb(&probe, QueryFilter{mask, Physics::HitsTriggers(triggers)}, out);
    m.world.contactTest(&probe, cb);
    auto begin = out.begin() + static_cast<std::ptrdiff_t>(first);
    std::sort(begin, out.end(), [](Collider* a, Collider* b) { return a->instanceId() < b->instanceId(); });
    out.erase(std::unique(begin, out.end()), out.end());
}

void PhysicsWorld::CollectStaticGeometry(LayerMask mask, std::vector<glm::vec3>& verts, std::vector<int>& tris) {
    Impl& m = *_impl;
    m.Sync();
    std::vector<ColliderProxy*> list;
    for (auto& p : m.proxies)
        if (p->kind != ProxyKind::DynamicPart && !p->trigger && !p->character && mask.Contains(p->object->layer()))
            list.push_back(p.get());
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (ColliderProxy* p : list) p->collider->AppendTriangles(verts, tris);
}

void PhysicsWorld::CollectDebugLines(std::vector<DebugLine>& out) {
    Impl& m = *_impl;
    m.Sync();
    for (auto& p : m.proxies) {
        glm::vec4 color = p->trigger                          ? glm::vec4(1, 1, 0, 1)
                          : p->kind == ProxyKind::Static      ? glm::vec4(0, 1, 0, 1)
                          : p->kind == ProxyKind::DynamicPart ? glm::vec4(1, 0.3f, 0.3f, 1)
                                                              : glm::vec4(0.3f, 0.5f, 1, 1);
        p->collider->AppendDebugLines(out, color);
    }
    for (const auto& r : m.rays)
        out.push_back({r.from, r.to, r.hit ? glm::vec4(1, 0, 0, 1) : glm::vec4(0.6f, 0.6f, 0.6f, 1)});
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(_impl->proxies.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(_impl->bodies.size()); }
btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() {
    _impl->Sync();
    return &_impl->world;
}

CollisionFlags PhysicsWorld::MoveCharacter(CharacterController& cc, const glm::vec3& motion, bool& grounded,
                                           glm::vec3& moved) {
    return _impl->MoveCharacter(cc, motion, grounded, moved);
}

}  // namespace engine
