// Bodies and transform sync: colliders and bodies joining and leaving the world, their Bullet
// objects built from the components, and poses pushed from the transforms that moved.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {
bool LayersCollide(int a, int b) {
    return !Physics::GetIgnoreLayerCollision(a, b);
}

// Bodies that keep out of their own hierarchy: looked up at the pair, so a body moved to another
// parent meets its new family's rules at once.
bool SameHierarchy(const BodyProxy* a, const BodyProxy* b) {
    // One body that opts out is enough to keep the pair apart; both must agree to collide within a
    // hierarchy.
    if (a->rb->collideWithOwnHierarchy() && b->rb->collideWithOwnHierarchy()) return false;
    return a->rb->transform()->root() == b->rb->transform()->root();
}

// Bodies against bodies and solid non-body colliders; collider against collider only for a
// trigger pair with something moving on one side.
bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) {
    BodyProxy* ba = AsBody(a);
    BodyProxy* bb = AsBody(b);
    ColliderProxy* ca = AsCollider(a);
    ColliderProxy* cb = AsCollider(b);
    if (ba && bb)
        return ba != bb && ba->hasSolid && bb->hasSolid && LayersCollide(ba->layer, bb->layer) &&
               !SameHierarchy(ba, bb);
    // A DynamicPart is refused because its body's compound already stands for it, and counting
    // both would give the contact twice. A body also never meets colliders attached to itself,
    // such as a kinematic one on a child object.
    if (ba || bb) {
        BodyProxy* body = ba ? ba : bb;
        ColliderProxy* c = ca ? ca : cb;
        return c && body->hasSolid && !c->trigger && c->kind != ProxyKind::DynamicPart &&
               c->attached != body->rb && LayersCollide(body->layer, c->layer);
    }
    if (!ca || !cb) return false;
    // Two solid colliders never pair here, nor does a trigger with a static collider if neither
    // side can move.
    if (!(ca->trigger || cb->trigger) || !(ca->mover || cb->mover)) return false;
    if (ca->object == cb->object || (ca->attached && ca->attached == cb->attached)) return false;
    return LayersCollide(ca->layer, cb->layer);
}

// Characters keep their shape at scale 1 whatever their transform says, which is why SyncMoved
// does not rebuild them on a change of scale.
glm::vec3 ShapeScale(const ColliderProxy& p) {
    return p.character ? glm::vec3(1.0f) : p.collider->transform()->lossyScale();
}

template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
    const std::size_t i = item->index;
    std::swap(list[i], list.back());
    list[i]->index = i;
    list.pop_back();
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                       static_cast<const btCollisionObject*>(p1->m_clientObject));
}

// --- change lists ------------------------------------------------------------------------------

void ChangeLists::MarkDirty(ColliderProxy* p) {
    // The flag keeps a proxy in the list once however often it is marked; Rebuild clears it.
    if (p->dirty) return;
    p->dirty = true;
    dirtyColliders.push_back(p);
}

void ChangeLists::MarkDirty(BodyProxy* b) {
    if (b->dirty) return;
    b->dirty = true;
    dirtyBodies.push_back(b);
}

void ColliderProxy::TransformChanged(bool reparented) {
    // A new parent may bring or take away the body or character this collider belongs to.
    if (reparented) {
        // No move needs queuing as well: the rebuild places the collider from its transform.
        changes->MarkDirty(this);
        return;
    }
    // During write-back PlaceFollowers places the body's own parts. Colliders on child objects
    // watch other transforms, so they are still queued and follow at the next sync.
    if (moved || (kind == ProxyKind::DynamicPart && changes->writingBack == watched())) return;
    moved = true;
    changes->movedColliders.push_back(this);
}

void BodyProxy::TransformChanged(bool) {
    if (moved || changes->writingBack == watched()) return;
    moved = true;
    changes->movedBodies.push_back(this);
}

// --- registration ------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* c) {
    if (c->_world) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = c;
    p->object = c->gameObject();
    p->changes = &_impl->changes;
    p->id = c->instanceId();
    p->index = _impl->proxies.size();
    c->_world = this;
    c->_proxy = p.get();
    c->transform()->AddWatcher(p.get());
    // Nothing enters Bullet yet; the next sync classifies the collider, creates its shape and adds
    // it.
    _impl->changes.MarkDirty(p.get());
    _impl->proxies.push_back(std::move(p));
}

void PhysicsWorld::Unregister(Collider* c, bool notify) {
    if (c->_world != this || !c->_proxy) return;
    ColliderProxy* p = c->_proxy;
    Impl& m = *_impl;
    // The body goes first because its compound points at this collider's shape, which dies with
    // the proxy. The teardown also queues the body to be built again without it.
    if (p->attached && p->attached->_proxy) m.TearDown(p->attached->_proxy);
    m.SetAttached(p, nullptr);
    m.RemoveFromWorld(p);
    // The flags say whether the proxy is in a list, so the search is made only when needed. A
    // pointer left behind would dangle at the next sync.
    if (p->dirty) std::erase(m.changes.dirtyColliders, p);
    if (p->moved) std::erase(m.changes.movedColliders, p);
    c->_world = nullptr;
    c->_proxy = nullptr;
    SwapRemove(m.proxies, p);  // the proxy stops watching the transform as it goes
    // The collider is gone from the world before anyone hears of it.
    m.EndPairsOf(c, notify);
}

void PhysicsWorld::ShapeChanged(Collider* c) {
    if (!c->_proxy) return;
    c->_proxy->shapeDirty = true;
    _impl->changes.MarkDirty(c->_proxy);
}

void PhysicsWorld::TriggerChanged(Collider* c) {
    // The shape is not marked, so Rebuild keeps it unless the scale changed too.
    if (c->_proxy) _impl->changes.MarkDirty(c->_proxy);
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (b->_world) return;
    auto p = std::make_unique<BodyProxy>();
    p->rb = b;
    p->changes = &_impl->changes;
    p->index = _impl->bodies.size();
    b->_world = this;
    b->_proxy = p.get();
    b->transform()->AddWatcher(p.get());
    // A new proxy has no Bullet body to take down; the call only queues it for its first build.
    _impl->TearDown(p.get());
    _impl->bodies.push_back(std::move(p));
    // Colliders on this object and below it may now belong to this body, so they must be
    // classified again.
    _impl->MarkSubtreeDirty(b->gameObject());
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    if (b->_world != this || !b->_proxy) return;
    Impl& m = *_impl;
    BodyProxy* p = b->_proxy;
    m.TearDown(p);
    if (p->dirty) std::erase(m.changes.dirtyBodies, p);
    if (p->moved) std::erase(m.changes.movedBodies, p);
    b->_world = nullptr;
    b->_proxy = nullptr;
    // The component may be deleted before the next sync: nothing may keep pointing at it.
    for (ColliderProxy* c : p->attachedColliders) {
        // Cleared directly rather than through SetAttached, which edits lists of attached
        // colliders; this loop is walking one.
        c->attached = nullptr;
        m.changes.MarkDirty(c);
    }
    p->attachedColliders.clear();
    SwapRemove(m.bodies, p);
}

void PhysicsWorld::BodyChanged(Rigidbody* b) {
    if (!b->_proxy) return;
    _impl->TearDown(b->_proxy);
    // The colliders' kinds depend on whether the body is kinematic, so they are classified again
    // before it is built.
    _impl->MarkSubtreeDirty(b->gameObject());
}

void PhysicsWorld::PushVelocity(Rigidbody* b) {
    // Without a Bullet body nothing is lost: Build starts from the velocities stored on the
    // component.
    if (b->_proxy && b->_proxy->body) {
        b->_proxy->body->setLinearVelocity(ToBt(b->_velocity));
        b->_proxy->body->setAngularVelocity(ToBt(b->_angularVelocity));
    }
}

void PhysicsWorld::SyncTransforms() {
    _impl->Sync();
}

// --- building ----------------------------------------------------------------------------------

void PhysicsWorld::Impl::RemoveFromWorld(ColliderProxy* p) {
    if (p->inWorld) {
        world.removeCollisionObject(&p->object3d);
        // Remembered sphere checks compare this version, so any collider leaving makes them ask
        // again.
        ++worldVersion;
    }
    p->inWorld = false;
}

// Takes the body out of the simulation at once (its parts may be about to change); it is built
// again at the next sync.
void PhysicsWorld::Impl::TearDown(BodyProxy* b) {
    if (b->body) {
        UnjoinAll(b);  // Bullet's constraints point at the body
        // Saved on the component so that the body built next carries on at the same speed instead
        // of stopping.
        b->rb->_velocity = ToGlm(b->body->getLinearVelocity());
        b->rb->_angularVelocity = ToGlm(b->body->getAngularVelocity());
        world.removeRigidBody(b->body.get());
        RemoveSimulated(b);
        b->body.reset();
    }
    // Released only after the Bullet body that used it as its shape.
    b->compound.reset();
    b->followers.clear();
    b->followerOffsets.clear();
    changes.MarkDirty(b);
}

void PhysicsWorld::Impl::AddSimulated(BodyProxy* b) {
    b->simulatedIndex = simulated.size();
    simulated.push_back(b);
}

void PhysicsWorld::Impl::RemoveSimulated(BodyProxy* b) {
    const std::size_t i = b->simulatedIndex;
    simulated[i] = simulated.back();
    simulated[i]->simulatedIndex = i;
    simulated.pop_back();
}

void PhysicsWorld::Impl::MarkSubtreeDirty(GameObject* g) {
    std::vector<Collider*> cs;
    g->GetComponentsInChildren(cs, true);
    for (Collider* c : cs)
        if (c->_proxy) changes.MarkDirty(c->_proxy);
}

// Keeps both directions in step: the collider's `attached` and the body's list of attached
// colliders. A non-null `rb` must already have a proxy.
void PhysicsWorld::Impl::SetAttached(ColliderProxy* p, Rigidbody* rb) {
    if (p->attached == rb) return;
    if (p->attached && p->attached->_proxy) std::erase(p->attached->_proxy->attachedColliders, p);
    p->attached = rb;
    if (rb) rb->_proxy->attachedColliders.push_back(p);
}

void PhysicsWorld::Impl::Classify(ColliderProxy* p) {
    Collider* c = p->collider;
    p->trigger = c->isTrigger();
    p->character = c->isCharacter();
    p->layer = p->object->layer();
    Rigidbody* rb = c->attachedRigidbody();
    // A body that is not registered counts as no body at all.
    SetAttached(p, rb && rb->_proxy ? rb : nullptr);
    if (p->character || (!p->attached && c->GetComponentInParent<CharacterController>())) {
        // Colliders carried by a character move with it.
        p->kind = ProxyKind::Kinematic;
    } else if (!p->attached) {
        p->kind = ProxyKind::Static;
    } else if (!p->attached->isKinematic() && p->attached->gameObject() == p->object &&
               !dynamic_cast<MeshCollider*>(c)) {
        // Only a non-mesh collider on the dynamic body's own object gets here. A box on a child
        // object, or a mesh collider on the body itself, becomes Kinematic and is moved by its
        // transform.
        p->kind = ProxyKind::DynamicPart;
    } else {
        p->kind = ProxyKind::Kinematic;
    }
    p->mover = p->kind != ProxyKind::Static;
}

void PhysicsWorld::Impl::PlaceProxy(ColliderProxy* p, const glm::vec3& pos, const glm::quat& rot) {
    p->lastPos = pos;
    p->lastRot = rot;
    // A remembered query compares this count, so a new placement makes it run again even if the
    // pose ends up the same.
    ++p->placements;
    const glm::mat4 m = p->collider->shapeToWorld();
    btTransform t;
    t.setFromOpenGLMatrix(&m[0][0]);
    // shapeToWorld carries no scale, so the basis is a pure rotation.
    p->object3d.setWorldTransform(t);
    p->object3d.setInterpolationWorldTransform(t);
    // Rebuild places the proxy before adding it, when there is no broadphase box to update yet;
    // adding it makes the box.
    if (p->inWorld) world.updateSingleAabb(&p->object3d);
}

void PhysicsWorld::Impl::Rebuild(ColliderProxy* p) {
    p->dirty = false;
    // Classify overwrites these, so the old values are kept to see what changed.
    const ProxyKind oldKind = p->kind;
    Rigidbody* oldAttached = p->attached;
    const bool oldTrigger = p->trigger;
    Classify(p);
    const glm::vec3 scale = ShapeScale(*p);
    const bool newShape = p->shapeDirty || !p->shape || scale != p->shapeScale;
    const bool changed = newShape || !p->inWorld || oldKind != p->kind || oldAttached != p->attached ||
                         oldTrigger != p->trigger;
    if (changed) {
        // Both the old and the new body may hold or need this shape, so both are built again. If
        // they are the same body, the second call finds nothing left to take down.
        for (Rigidbody* rb : {oldAttached, p->attached})
            if (rb && rb->_proxy) TearDown(rb->_proxy);
    }
    // Must come before the shape is replaced, since Bullet still uses the old one. Joining again
    // also makes Bullet pair the object by its new kind and trigger state.
    RemoveFromWorld(p);
    if (newShape) {
        p->shape = p->collider->CreateShape(scale);
        p->shapeScale = scale;
        p->shapeDirty = false;
    }
    p->lastScale = p->collider->transform()->lossyScale();
    p->object3d.setCollisionShape(p->shape.get());
    int flags = 0;
    if (p->kind == ProxyKind::Static)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    else
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // A DynamicPart stays in the world for queries and triggers only; its body's compound does the
    // pushing.
    if (p->trigger || p->kind == ProxyKind::DynamicPart) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p->object3d.setCollisionFlags(flags);
    p->object3d.forceActivationState(p->kind == ProxyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    p->object3d.setUserIndex(kColliderTag);
    p->object3d.setUserPointer(p);
    const Transform* t = p->collider->transform();
    PlaceProxy(p, t->position(), t->rotation());
    // The group and mask let everything through because PairAllowed makes the decision.
    world.addCollisionObject(&p->object3d, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    p->inWorld = true;
    ++worldVersion;
}

void PhysicsWorld::Impl::Build(BodyProxy* b) {
    b->dirty = false;
    Rigidbody* rb = b->rb;
    b->layer = rb->gameObject()->layer();
    // A kinematic body gets no Bullet body; its colliders stand in the world by themselves and
    // follow their transforms.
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
        // With the body at x = 10 and the collider at x = 12, unrotated, the offset is x = 2. The
        // collider must already be placed, which is why RebuildDirty finishes the colliders first.
        const btTransform offset = bodyPose.inverse() * p->object3d.getWorldTransform();
        b->followers.push_back(p);
        b->followerOffsets.push_back(offset);
        // Triggers follow the body but stay out of the compound, so they add neither contacts nor
        // inertia.
        if (!p->trigger) {
            b->compound->addChildShape(offset, p->shape.get());
            b->hasSolid = true;
        }
    }
    btCollisionShape* shape = b->compound.get();
    // Bullet needs a shape for the inertia even when nothing is solid. The small sphere serves for
    // that, and PairAllowed keeps such a body from touching anything.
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
    // Linear damping stays zero because WriteBack applies the drag itself.
    b->body->setDamping(0.0f, std::min(rb->angularDrag(), 1.0f));
    b->body->setAngularFactor(rb->freezeRotation() ? 0.0f : 1.0f);
    if (!b->hasSolid)
        b->body->setCollisionFlags(b->body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b->body->setLinearVelocity(ToBt(rb->_velocity));
    b->body->setAngularVelocity(ToBt(rb->freezeRotation() ? glm::vec3(0.0f) : rb->_angularVelocity));
    if (rb->collisionDetectionMode() == CollisionDetectionMode::Continuous) SetUpContinuous(b);
    world.addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    AddSimulated(b);
    // A joint may have been waiting for this very body.
    if (!waitingJoints.empty()) changes.jointsToTry = true;
    // Recording the starting pose keeps SyncMoved from taking it for a teleport, and WriteBack
    // from writing it back before the body moves.
    b->writtenPos = pos;
    b->writtenRot = rot;
    b->writtenPose = bodyPose;
}

// Each collider's pose is the body's pose times the offset taken in Build. The order of
// `followers` and `followerOffsets` must match.
void PhysicsWorld::Impl::PlaceFollowers(BodyProxy* b, const btTransform& pose) {
    for (std::size_t i = 0; i < b->followers.size(); ++i) {
        ColliderProxy* p = b->followers[i];
        const btTransform t = pose * b->followerOffsets[i];
        p->object3d.setWorldTransform(t);
        p->object3d.setInterpolationWorldTransform(t);
        world.updateSingleAabb(&p->object3d);
        ++p->placements;
    }
}

// --- sync --------------------------------------------------------------------------------------

void PhysicsWorld::Impl::Sync() {
    // The version starts at a value of all one bits, and filters depend on the matrix, so pairs
    // are filtered again whenever the number differs.
    if (matrixVersion != Physics::layerMatrixVersion()) {
        matrixVersion = Physics::layerMatrixVersion();
        RefilterAll();
    }
    if (changes.empty()) return;
    // Runs before SyncMoved so that kinds and bodies are up to date when it decides what to place
    // or teleport.
    RebuildDirty();
    SyncMoved();
    RebuildDirty();  // shapes whose scale changed
    // Last, so the frames of a joint made now come from the poses just pushed.
    if (changes.jointsToTry) SyncJoints();
}

void PhysicsWorld::Impl::RebuildDirty() {
    // Rebuilding a proxy can tear a body down, which never dirties proxies again.
    for (std::size_t i = 0; i < changes.dirtyColliders.size(); ++i) Rebuild(changes.dirtyColliders[i]);
    changes.dirtyColliders.clear();
    // Comes after all the colliders, because Build reads their kinds, shapes and poses and their
    // rebuilds queue more bodies.
    for (std::size_t i = 0; i < changes.dirtyBodies.size(); ++i) Build(changes.dirtyBodies[i]);
    changes.dirtyBodies.clear();
}

void PhysicsWorld::Impl::SyncMoved() {
    for (ColliderProxy* p : changes.movedColliders) {
        p->moved = false;
        const Transform* t = p->collider->transform();
        const glm::vec3 scale = t->lossyScale();
        if (scale != p->lastScale) {
            p->lastScale = scale;
            if (!p->character) {
                p->shapeDirty = true;
                // The second RebuildDirty in Sync makes the new shape and places it, so the move
                // needs no handling here.
                changes.MarkDirty(p);
                continue;
            }
        }
        // Parts of a dynamic body follow the simulation; moving them by hand teleports the body.
        if (p->kind == ProxyKind::DynamicPart) continue;
        const glm::vec3 pos = t->position();
        const glm::quat rot = t->rotation();
        // A collider moved away and back between two syncs is not placed again, so remembered
        // queries stay usable.
        if (pos != p->lastPos || rot != p->lastRot) PlaceProxy(p, pos, rot);
    }
    changes.movedColliders.clear();
    for (BodyProxy* b : changes.movedBodies) {
        b->moved = false;
        if (!b->body) continue;  // built from the transform as it is then
        const Transform* t = b->rb->transform();
        const glm::vec3 pos = t->position();
        const glm::quat rot = t->rotation();
        // Compared with the pose last built, written or teleported to, so a notification that left
        // the world pose the same does not disturb the simulation.
        if (pos == b->writtenPos && rot == b->writtenRot) continue;
        // Moved by hand: teleport.
        const btTransform pose(ToBt(rot), ToBt(pos));
        // Both poses are set so that no motion between the old place and the new one is left for
        // Bullet to interpolate. The velocity is kept.
        b->body->setWorldTransform(pose);
        b->body->setInterpolationWorldTransform(pose);
        world.updateSingleAabb(b->body.get());
        b->writtenPos = pos;
        b->writtenRot = rot;
        b->writtenPose = pose;
        PlaceFollowers(b, pose);
    }
    changes.movedBodies.clear();
}

void PhysicsWorld::Impl::WriteBack(float dt) {
    for (BodyProxy* b : simulated) {
        Rigidbody* rb = b->rb;
        btVector3 v = b->body->getLinearVelocity();
        if (rb->drag() > 0.0f) {
            // With drag 2 and dt 0.02 the factor is 1 / 1.04, so a speed of 10 becomes about 9.62.
            // The factor stays above zero, so strong drag slows the body but cannot reverse it.
            v *= 1.0f / (1.0f + rb->drag() * dt);
            b->body->setLinearVelocity(v);
        }
        rb->_velocity = ToGlm(v);
        rb->_angularVelocity = ToGlm(b->body->getAngularVelocity());
        const btTransform& pose = b->body->getWorldTransform();
        // A body at rest costs nothing more: no transform change, nothing to sync.
        if (pose.getOrigin() == b->writtenPose.getOrigin() && pose.getBasis() == b->writtenPose.getBasis())
            continue;
        Transform* t = rb->transform();
        // Tells the watchers on this transform that the move comes from the simulation; otherwise
        // each step would queue the body as moved by hand.
        changes.writingBack = t;
        t->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        changes.writingBack = nullptr;
        // Read back from the transform rather than copied from Bullet, so the exact comparison in
        // SyncMoved holds even if the transform stores the pose slightly rounded.
        b->writtenPos = t->position();
        b->writtenRot = t->rotation();
        b->writtenPose = pose;
        PlaceFollowers(b, pose);
    }
}

void PhysicsWorld::Impl::Refilter(btCollisionObject* o) {
    // Refreshing makes the broadphase proxy anew, so existing pairs are dropped and pass through
    // PairAllowed again. An object without a handle has no pairs to refresh.
    if (o->getBroadphaseHandle()) world.refreshBroadphaseProxy(o);
}

void PhysicsWorld::Impl::RefilterAll() {
    for (auto& p : proxies)
        if (p->inWorld) Refilter(&p->object3d);
    for (BodyProxy* b : simulated) Refilter(b->body.get());
}

void PhysicsWorld::Impl::CheckLayers() {
    // The count of layer changes saves walking every proxy when no layer changed anywhere.
    if (layerVersion == GameObject::layerChangeCount()) return;
    layerVersion = GameObject::layerChangeCount();
    for (auto& p : proxies)
        if (p->inWorld && p->object->layer() != p->layer) {
            // PairAllowed reads this copy, so it must be updated before the refilter.
            p->layer = p->object->layer();
            Refilter(&p->object3d);
        }
    for (BodyProxy* b : simulated)
        if (b->rb->gameObject()->layer() != b->layer) {
            b->layer = b->rb->gameObject()->layer();
            Refilter(b->body.get());
        }
}

}  // namespace engine
