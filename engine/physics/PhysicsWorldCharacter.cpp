// The character mover: an upright capsule swept through the solid colliders with Bullet's convex
// casts, sliding along walls, stepping up ledges and landing on walkable ground.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {
bool LayersCollide(int a, int b) {
    return !Physics::GetIgnoreLayerCollision(a, b);
}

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
    // `from` and `to` must differ, as their difference is normalised; SweepMove returns early on
    // tiny moves for this reason.
    SweepCallback(const btVector3& from, const btVector3& to, CharacterFilter f)
        : ClosestConvexResultCallback(from, to), filter(f), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accepts(p); }
    // A rejected hit returns the closest fraction so far, which leaves the search range as it was,
    // so a wall farther along is still found.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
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
        // Contacts can be reported while the shapes are still apart; only a negative distance is
        // an overlap. At -0.04 the contact adds a push of 0.04 along its normal.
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

bool SameSettings(const StillMove& s, const CharacterController& cc, int layer) {
    return SameBits(s.center, cc.center()) && SameBits(s.radius, cc.radius()) && SameBits(s.height, cc.height()) &&
           SameBits(s.skin, cc.skinWidth()) && SameBits(s.slope, cc.slopeLimit()) &&
           SameBits(s.step, cc.stepOffset()) && s.layer == layer;
}

// One move's sweeps against the world, as the character controller's own steps.
struct CharacterMover {
    btCollisionWorld& world;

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
        // Too short to have a usable direction: reported as fully moved, with no hit and `pos`
        // unchanged.
        if (len < 1e-6f) return s;
        const glm::vec3 dir = delta / len;
        // The sweep looks `skin` farther than the move, so a surface just past the end still keeps
        // its gap.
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
        // Turns the hit fraction into a distance and takes the skin off. With len 1 and skin 0.1,
        // a hit at 0.5 gives 0.5 * 1.1 - 0.1 = 0.45. A surface already nearer than the skin gives
        // 0, never a move backwards.
        const float d = std::clamp(cb.m_closestHitFraction * (len + skin) - skin, 0.0f, len);
        pos += dir * d;
        if (movedFraction) *movedFraction = d / len;
        s.hit = true;
        s.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        s.point = ToGlm(cb.m_hitPointWorld);
        return s;
    }

    // False when nothing pushed the character.
    bool Depenetrate(btCollisionObject& probe, const CharacterFilter& f, glm::vec3& pos) {
        for (int i = 0; i < 4; ++i) {
            btTransform t;
            t.setIdentity();
            t.setOrigin(ToBt(pos));
            probe.setWorldTransform(t);
            PenetrationCallback cb(&probe, f);
            world.contactTest(&probe, cb);
            if (cb.count == 0) return i > 0;
            glm::vec3 push = ToGlm(cb.push) / float(cb.count);
            const float len = glm::length(push);
            if (len < 1e-5f) return i > 0;
            pos += push * std::min(1.0f, 0.5f / len) + push / len * 1e-3f;
        }
        return true;
    }

    // `maxEdge`: the highest ledge edge the character may stand on (its feet plus the step height).
    bool Walkable(const Sweep& s, const glm::vec3& pos, float cosLimit, float maxEdge,
                  const CharacterFilter& f) {
        // `cosLimit` is the cosine of the slope limit: at 45 degrees it is about 0.707, so a
        // normal with y 0.8 is walkable.
        if (s.normal.y >= cosLimit) return true;
        if (s.normal.y <= 0.0f || s.point.y > maxEdge) return false;
        // A ledge's edge gives a tilted normal; what counts is the surface just past it.
        glm::vec3 out(s.point.x - pos.x, 0.0f, s.point.z - pos.z);
        const float l = glm::length(out);
        // Contact straight below the centre has no outward side to probe.
        if (l < 1e-5f) return false;
        out /= l;
        // The ray starts 0.02 beyond the contact and 0.05 above it, and runs 0.15 down. An edge at
        // height 1.0 is probed from 1.05 to 0.90; finding nothing there counts as not walkable.
        const glm::vec3 from = s.point + out * 0.02f + glm::vec3(0, 0.05f, 0);
        const glm::vec3 to = from - glm::vec3(0, 0.15f, 0);
        struct ProbeRay : btCollisionWorld::ClosestRayResultCallback {
            ProbeRay(const btVector3& a, const btVector3& b, CharacterFilter f)
                : ClosestRayResultCallback(a, b), f(f) {}
            bool needsCollision(btBroadphaseProxy* p) const override { return f.Accepts(p); }
            CharacterFilter f;
        } ray(ToBt(from), ToBt(to), f);
        world.rayTest(ToBt(from), ToBt(to), ray);
        return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= cosLimit;
    }

    // One move as three sweeps: up by the step height, sideways with sliding, then down. The down
    // sweep takes back only the lift really gained, plus any fall. `pos` is changed in place and
    // both output flags are reset at the start, so a caller can put `pos` back and run the pass
    // again.
    CollisionFlags MovePass(CharacterController& cc, ColliderProxy* self, glm::vec3& pos,
                            const glm::vec3& motion, float stepUp, bool& grounded, bool& steepLanding) {
        // Holds only while the proxy's shape is convex, as the sweeps need.
        const btConvexShape* shape = static_cast<const btConvexShape*>(self->shape.get());
        const CharacterFilter f{self, self->layer};
        const float skin = std::max(cc.skinWidth(), 1e-3f);
        const float cosLimit = std::cos(glm::radians(std::clamp(cc.slopeLimit(), 0.0f, 90.0f)));
        // Half the length of the capsule's straight part: height 2 and radius 0.5 give 0.5.
        // Contacts higher than this above the centre lie on the upper cap and count as Above. A
        // height under two radii gives 0.
        const float halfSegment = std::max(cc.height() * 0.5f - cc.radius(), 0.0f);
        CollisionFlags flags = CollisionFlags::None;
        grounded = false;
        steepLanding = false;
        // Taken before the up sweep changes `pos.y`. With the centre at 1, height 2, step 0.3 and
        // skin 0.08, it is 1 - 1 + 0.3 + 0.08 = 0.38.
        const float maxEdge = pos.y - std::max(cc.height() * 0.5f, cc.radius()) + cc.stepOffset() + skin;
        auto classify = [&](const Sweep& s, bool walkable) {
            if (s.point.y > pos.y + halfSegment)
                flags = flags | CollisionFlags::Above;
            else if (walkable)
                flags = flags | CollisionFlags::Below;
            else
                flags = flags | CollisionFlags::Sides;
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
            // Only the step's share of the lift is to be undone. With a step of 0.3 and a rise of
            // 0.1, a ceiling that stops the capsule after 0.25 leaves 0.15.
            raised = std::max(pos.y - before - std::max(vertical, 0.0f), 0.0f);
        }

        // Sideways: slide along what we hit; steep surfaces act as vertical walls.
        glm::vec3 remaining = horizontal;
        for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
            float frac = 1.0f;
            Sweep s = SweepMove(shape, f, skin, pos, remaining, &frac);
            if (!s.hit) break;
            // Keeps the part of the motion not yet used: after a quarter of the way, three
            // quarters are left to slide with.
            remaining *= 1.0f - frac;
            const bool walkable = s.normal.y >= cosLimit;
            classify(s, walkable);
            glm::vec3 plane = s.normal;
            if (!walkable) {
                // Flattening the normal keeps the slide level, so a steep slope cannot be climbed
                // by walking into it. On walkable ground the normal stays whole and the slide
                // follows the slope upwards.
                plane.y = 0.0f;
                const float l = glm::length(plane);
                if (l < 1e-5f) break;
                plane /= l;
            }
            remaining -= plane * glm::dot(remaining, plane);
            // Stops once the slide no longer leads forward, so a tight corner does not send the
            // character back the way it came.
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
                // A contact on the upper cap is no ground, however flat its surface.
                grounded = s.point.y <= pos.y + halfSegment;
                break;
            }
            classify(s, false);
            // Tells MoveCharacter that the descent met an upward-facing surface it could not stand
            // on.
            if (s.normal.y > 0.0f) steepLanding = true;
            remaining -= s.normal * glm::dot(remaining, s.normal);
            // Sliding down a slope must not turn into a climb.
            if (remaining.y > 0.0f) remaining.y = 0.0f;
        }
        return flags;
    }
};
}  // namespace

CollisionFlags PhysicsWorld::MoveCharacter(CharacterController& cc, const glm::vec3& motion, bool& grounded,
                                           glm::vec3& moved) {
    Impl& m = *_impl;
    m.Sync();
    ColliderProxy* self = cc._proxy;
    Transform* t = cc.transform();
    if (cc._world != this || !self || !self->shape) {
        // Not in this world: nothing to collide with.
        t->SetPosition(t->position() + motion);
        grounded = false;
        moved = motion;
        return CollisionFlags::None;
    }
    CharacterMover mover{m.world};
    const glm::vec3 start = t->position() + cc.center();
    const CharacterFilter f{self, self->layer};
    const bool sideways = motion.x * motion.x + motion.z * motion.z > 1e-12f;

    // Without sideways motion every sweep, contact and probe stays within the capsule's box
    // grown by the motion, the skin and the ledge probe's reach. (A motion is compared by value:
    // the sign of a zero in it changes nothing the move does.)
    CollidersSeen around;
    if (!sideways) {
        btTransform at;
        at.setIdentity();
        at.setOrigin(ToBt(start));
        btVector3 lo, hi;
        self->shape->getAabb(at, lo, hi);
        const float reach = glm::length(motion) + std::max(cc.skinWidth(), 1e-3f) + 0.25f;
        CollidersIn(m.broadphase, lo - btVector3(reach, reach, reach), hi + btVector3(reach, reach, reach), f, around);
        if (self->still)
            for (const StillMove& last : self->still->moves)
                if (last.used && SameBits(last.start, start) && last.motion == motion &&
                    SameSettings(last, cc, self->layer) && last.met.Unchanged(m.worldVersion, around)) {
                    grounded = last.grounded;
                    moved = last.end - start;
                    t->SetPosition(last.end - cc.center());
                    m.PlaceProxy(self, t->position(), t->rotation());
                    return last.flags;
                }
    }

    glm::vec3 pos = start;
    btCollisionObject probe;
    probe.setCollisionShape(self->shape.get());
    const bool pushed = mover.Depenetrate(probe, f, pos);
    const glm::vec3 from = pos;
    bool steep = false;
    CollisionFlags flags =
        mover.MovePass(cc, self, pos, motion, sideways ? cc.stepOffset() : 0.0f, grounded, steep);
    if (sideways && steep && cc.stepOffset() > 0.0f) {
        // Stepping up put us on a slope too steep to stand on: move again without the step.
        pos = from;
        flags = mover.MovePass(cc, self, pos, motion, 0.0f, grounded, steep);
    }
    // Only a move that ended where it began can be met again: the next starts where this ended.
    if (!sideways && !pushed && SameBits(pos, start)) {
        if (!self->still) self->still = std::make_unique<StillMoves>();
        StillMoves& kept = *self->still;
        // In place of the one with this motion, else of the older one.
        int slot = kept.older;
        for (int i = 0; i < 2; ++i)
            if (kept.moves[i].used && kept.moves[i].motion == motion) slot = i;
        kept.older = 1 - slot;
        StillMove& s = kept.moves[slot];
        s.used = true;
        s.start = start;
        s.motion = motion;
        s.center = cc.center();
        s.radius = cc.radius();
        s.height = cc.height();
        s.skin = cc.skinWidth();
        s.slope = cc.slopeLimit();
        s.step = cc.stepOffset();
        s.layer = self->layer;
        s.met.worldVersion = m.worldVersion;
        s.met.around = std::move(around);
        s.end = pos;
        s.flags = flags;
        s.grounded = grounded;
    }
    moved = pos - start;
    t->SetPosition(pos - cc.center());
    m.PlaceProxy(self, t->position(), t->rotation());
    return flags;
}

}  // namespace engine
