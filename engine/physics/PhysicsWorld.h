#pragma once
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/physics/DebugLine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace engine {
enum class CollisionFlags : unsigned;
}

namespace engine {

class CharacterController;
class Collider;
class Joint;
class Rigidbody;

// The Bullet world behind the physics components. The application adds one to the Runtime; the
// latest one constructed is current and the Physics facade and the components use it.
//
// FixedStep: sync static and kinematic poses from transforms, step Bullet once (no substeps), write
// dynamic poses back, then work out trigger enter/exit and deliver them. A trigger pair needs a
// trigger on one side and something that moves (a body or a character controller) on one side;
// colliders of one object never pair. Enter and exit are called on all components of both objects,
// once per pair: exits before enters, pairs in the order of their (lower, higher) collider instance
// ids, the lower id's object first; then the pairs that only a continuous body's sweep found (it
// passed through them during the step), in the order it met them, which end at the next step.
// Handlers only run once Bullet is done, so they may destroy, move, disable or deactivate anything.
// A collider leaving the world (disabled, deactivated, destroyed) ends its pairs with exits at once;
// if that happens in a handler, the exits follow the events still to be delivered. Each side hears
// a pair's exit only if it heard its enter.
//
// Joints join at a sync once both their bodies are simulated; their constraints leave Bullet
// before either body does, whatever is destroyed, disabled or made kinematic first.
//
// Poses are synced lazily: queries and character moves first push transforms that changed since
// the last sync, so they see objects moved earlier in the same frame. The world watches the
// transforms it holds and keeps a list of what moved, so a sync costs what moved since the last.
class PhysicsWorld : public EngineSystem {
public:
    SystemSlot slot() const override { return SystemSlot::Physics; }
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld* Current() { return s_current; }

    void FixedStep(float dt) override;
    void SyncTransforms();

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                 LayerMask mask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       LayerMask mask, QueryTriggerInteraction triggers);
    // Appended, ordered by collider instance id.
    void OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                       QueryTriggerInteraction triggers, std::vector<Ref<Collider>>& out);
    bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers);

    // Enabled static geometry for the navmesh: non-trigger colliders with no body or a kinematic
    // one (character controllers excluded) on `mask`, as world-space triangles appended to the
    // arrays. Outward face normal is cross(b - a, c - a).
    void CollectStaticGeometry(LayerMask mask, std::vector<glm::vec3>& verts, std::vector<int>& tris);

    // Outlines of every collider and the recent rays (when recording).
    void CollectDebugLines(std::vector<DebugLine>& out);
    void SetRecordRays(bool record) { _recordRays = record; }

    int colliderCount() const;
    int bodyCount() const;
    int jointCount() const;  // registered, joined or not
    // For benchmarks and tests that compare against Bullet itself.
    btDiscreteDynamicsWorld* bulletWorld();

    // Used by the components.
    void Register(Collider* c);
    // Quiet when the collider is being destroyed without having been disabled first.
    void Unregister(Collider* c, bool notify = true);
    void ShapeChanged(Collider* c);
    void TriggerChanged(Collider* c);
    void Register(Rigidbody* b);
    void Unregister(Rigidbody* b);
    void BodyChanged(Rigidbody* b);
    void PushVelocity(Rigidbody* b);
    void Register(Joint* j);
    void Unregister(Joint* j);
    // `frames`: made again from the current poses; otherwise only its limits are set anew.
    void JointChanged(Joint* j, bool frames);
    CollisionFlags MoveCharacter(CharacterController& cc, const glm::vec3& motion, bool& grounded,
                                 glm::vec3& moved);

private:
    struct Impl;

    // Colliders on the sphere, ordered by instance id, each once.
    void Overlap(const glm::vec3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                 std::vector<Collider*>& out);

    std::unique_ptr<Impl> _impl;
    bool _recordRays = false;
    static inline PhysicsWorld* s_current = nullptr;
};

}  // namespace engine
