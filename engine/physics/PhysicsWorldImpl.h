#pragma once
// The physics world's own state, shared by its sources (PhysicsWorld*.cpp) and nobody else: the
// proxies Bullet sees for colliders and bodies, what changed since the last sync, and the trigger
// pairs.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/core/TransformWatcher.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;

namespace physics_detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Bullet's user index on our collision objects says which proxy the user pointer is.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

}  // namespace physics_detail

struct ColliderProxy;
struct BodyProxy;
struct JointProxy;

// What changed since the last sync. Filled from transform notifications and component setters,
// emptied by the sync, so a sync costs what moved, not what exists.
struct ChangeLists {
    std::vector<ColliderProxy*> dirtyColliders;  // to classify and rebuild
    std::vector<BodyProxy*> dirtyBodies;         // to build again
    std::vector<ColliderProxy*> movedColliders;  // to place again
    std::vector<BodyProxy*> movedBodies;         // moved by hand: to teleport
    // The transform the step is writing a simulated pose to: the body and its own colliders know
    // that pose already.
    const Transform* writingBack = nullptr;
    // Some waiting joint may be able to join now (a body was built, a joint came or changed).
    bool jointsToTry = false;

    void MarkDirty(ColliderProxy* p);
    void MarkDirty(BodyProxy* b);
    bool empty() const {
        return dirtyColliders.empty() && dirtyBodies.empty() && movedColliders.empty() && movedBodies.empty() &&
               !jointsToTry;
    }
};

// How a collider takes part: fixed in place, moved by its transform (kinematic bodies, character
// controllers, colliders under a body), or a part of a dynamic body that follows the simulation.
enum class ProxyKind { Static, Kinematic, DynamicPart };

// Colliders a query may meet, with their placement counts.
using CollidersSeen = std::vector<std::pair<const ColliderProxy*, std::uint64_t>>;

// What a query over a box met: while no collider joined or left the world and the same colliders,
// none of them moved, stand in the box, the same query meets the same again.
struct Surroundings {
    std::uint64_t worldVersion = 0;
    CollidersSeen around;  // in the broadphase's order
    bool Unchanged(std::uint64_t version, const CollidersSeen& now) const {
        return worldVersion == version && around == now;
    }
};

// A character's move that went nowhere sideways and was pushed out of nothing, and what it met:
// the same move from the same spot, among the same colliders none of which moved since, meets
// the same again, so a character standing still costs no sweeps.
struct StillMove {
    bool used = false;
    glm::vec3 start{0.0f}, motion{0.0f}, center{0.0f};
    float radius = 0.0f, height = 0.0f, skin = 0.0f, slope = 0.0f, step = 0.0f;
    int layer = 0;
    Surroundings met;  // the solids it may touch
    glm::vec3 end{0.0f};
    CollisionFlags flags{};
    bool grounded = false;
};
// A character moved twice a frame (its walk, then its fall) keeps both.
struct StillMoves {
    StillMove moves[2];
    int older = 0;
};

struct ColliderProxy final : TransformWatcher {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    ChangeLists* changes = nullptr;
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
    bool dirty = false;
    bool shapeDirty = true;
    bool moved = false;
    glm::vec3 lastPos{NAN};
    glm::quat lastRot{1, 0, 0, 0};
    glm::vec3 lastScale{NAN};
    std::size_t index = 0;  // in PhysicsWorld::Impl::proxies
    std::uint64_t placements = 0;       // times its pose was given to Bullet
    std::unique_ptr<StillMoves> still;  // characters only

    void TransformChanged(bool reparented) override;
};

struct BodyProxy final : TransformWatcher {
    Rigidbody* rb = nullptr;
    ChangeLists* changes = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> followers;  // DynamicPart proxies, solid and trigger
    std::vector<btTransform> followerOffsets;
    std::vector<ColliderProxy*> attachedColliders;  // every proxy whose `attached` is this body
    std::vector<JointProxy*> joints;                // joined to `body`, on either side
    bool hasSolid = false;
    bool dirty = false;
    bool moved = false;
    int layer = 0;
    glm::vec3 writtenPos{NAN};
    glm::quat writtenRot{1, 0, 0, 0};
    btTransform writtenPose = btTransform::getIdentity();  // the simulated pose last written back
    btTransform stepStart = btTransform::getIdentity();    // continuous bodies: the pose before the step
    std::size_t index = 0;                                 // in PhysicsWorld::Impl::bodies
    std::size_t simulatedIndex = 0;  // in PhysicsWorld::Impl::simulated while `body` is set

    void TransformChanged(bool reparented) override;
};

// A joint's constraint, made only while both its bodies are simulated. The frames are kept in
// the bodies' own spaces from the first time it joins, so a body built again (a collider added, a
// mass changed) is held in the same pose; they are taken afresh once the joint could not join.
struct JointProxy {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyProxy* body = nullptr;       // while joined
    BodyProxy* connected = nullptr;  // while joined; null when pinned to the world
    btTransform frame = btTransform::getIdentity();
    btTransform connectedFrame = btTransform::getIdentity();
    bool hasFrames = false;
    bool waiting = false;   // in PhysicsWorld::Impl::waitingJoints
    std::size_t index = 0;  // in PhysicsWorld::Impl::joints
};

inline ColliderProxy* AsCollider(const btCollisionObject* o) {
    return o && o->getUserIndex() == physics_detail::kColliderTag
               ? static_cast<ColliderProxy*>(o->getUserPointer())
               : nullptr;
}
inline BodyProxy* AsBody(const btCollisionObject* o) {
    return o && o->getUserIndex() == physics_detail::kBodyTag ? static_cast<BodyProxy*>(o->getUserPointer())
                                                              : nullptr;
}

// The colliders `filter` accepts whose boxes in the broadphase meet [lo, hi], in the order a
// contact test or a sweep over that box visits them.
template <class Filter>
void CollidersIn(btBroadphaseInterface& broadphase, const btVector3& lo, const btVector3& hi, const Filter& filter,
                 CollidersSeen& out) {
    struct Collect : btBroadphaseAabbCallback {
        Collect(const Filter& f, CollidersSeen& out) : filter(f), out(out) {}
        bool process(const btBroadphaseProxy* p) override {
            if (filter.Accepts(p))
                if (const ColliderProxy* c = AsCollider(static_cast<const btCollisionObject*>(p->m_clientObject)))
                    out.emplace_back(c, c->placements);
            return true;
        }
        const Filter& filter;
        CollidersSeen& out;
    } collect(filter, out);
    out.clear();
    broadphase.aabbTest(lo, hi, collect);
}

// Which pairs Bullet may even consider (see PairAllowed).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderProxy>> proxies;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<BodyProxy*> simulated;  // bodies with a Bullet rigid body
    std::vector<std::unique_ptr<JointProxy>> joints;
    std::vector<JointProxy*> waitingJoints;  // registered joints without a constraint
    ChangeLists changes;
    unsigned matrixVersion = ~0u;
    std::uint64_t layerVersion = ~0ull;
    // Bumped when a collider joins or leaves Bullet's world: what a still character or a repeated
    // sphere check met may have changed.
    std::uint64_t worldVersion = 0;
    // The last sphere checks and what they met: a player's ground check asks the same each frame
    // while it stands.
    struct SphereCheck {
        bool used = false;
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        std::uint32_t mask = 0;
        bool triggers = false;
        Surroundings met;
        bool hit = false;
    };
    SphereCheck sphereChecks[4];
    int nextSphereCheck = 0;
    CollidersSeen seen;  // scratch for the check being made

    // Trigger pairs by (lower, higher) collider instance id. A pair is entered once its enter is
    // being delivered; each side hears its exit only if it heard its enter.
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct TriggerPair {
        Ref<Collider> a, b;  // a has the lower id
        bool aEntered = false, bEntered = false;
    };
    struct TriggerEvent {
        PairKey key;
        Ref<Collider> a, b;
        bool enter = false;
        bool toA = true, toB = true;  // exits: the sides that heard the enter
    };
    std::map<PairKey, TriggerPair> pairs;
    std::vector<TriggerEvent> pendingEvents;
    bool delivering = false;

    struct Ray {
        glm::vec3 from, to;
        bool hit;
        double time;
    };
    std::vector<Ray> rays;

    Impl();

    // Bodies and transform sync (PhysicsWorldSync.cpp).
    void Sync();
    void RebuildDirty();
    void SyncMoved();
    void CheckLayers();
    void RefilterAll();
    void Refilter(btCollisionObject* o);
    void RemoveFromWorld(ColliderProxy* p);
    void TearDown(BodyProxy* b);
    void MarkSubtreeDirty(GameObject* g);
    void Classify(ColliderProxy* p);
    void SetAttached(ColliderProxy* p, Rigidbody* rb);
    void PlaceProxy(ColliderProxy* p, const glm::vec3& pos, const glm::quat& rot);
    void Rebuild(ColliderProxy* p);
    void Build(BodyProxy* b);
    void PlaceFollowers(BodyProxy* b, const btTransform& pose);
    void AddSimulated(BodyProxy* b);
    void RemoveSimulated(BodyProxy* b);
    // Writes the simulated poses and velocities back to the components after a step.
    void WriteBack(float dt);

    // Joints (PhysicsWorldJoints.cpp).
    // Tries the waiting joints; those that cannot join take their frames afresh next time.
    void SyncJoints();
    bool Join(JointProxy* j);
    // Takes the constraint out of the world (before either body goes) and queues the joint to
    // join again.
    void Unjoin(JointProxy* j);
    void UnjoinAll(BodyProxy* b);
    void Wait(JointProxy* j);

    // Continuous collision (PhysicsWorldContinuous.cpp). The sweep radius and motion threshold
    // sit on the Bullet body, whose own clamping only handles convex shapes (ours are compounds),
    // so the world sweeps continuous bodies itself.
    void SetUpContinuous(BodyProxy* b);
    void RecordStepStarts();
    // After Bullet's step: stops each fast continuous body at the first solid on its path and
    // notes the trigger pairs its colliders met on the way.
    void SweepContinuous();
    struct SweptTouch {
        btScalar fraction;  // how far along its step the body met the other collider
        Collider* a;        // the lower id
        Collider* b;
    };
    std::vector<SweptTouch> sweptTouches;  // read and cleared by CollectTriggerEvents in the same step

    // Triggers (PhysicsWorldTriggers.cpp).
    // Reads Bullet's contacts after its step and queues the enters and exits: no handler runs here.
    void CollectTriggerEvents();
    // Calls the handlers of the queued events, in order; events queued meanwhile come after them.
    void DeliverTriggerEvents();
    // `c` is leaving the world: its pairs end, with exits unless `notify` is false.
    void EndPairsOf(Collider* c, bool notify);
};

}  // namespace engine
