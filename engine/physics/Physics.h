#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query sees trigger colliders. By default it does not (`queriesHitTriggers` is false):
// pickups, shop zones and other triggers never block shots or count in overlaps unless asked for.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Queries and settings over the current PhysicsWorld. With no world every query finds nothing.
class Physics {
public:
    // "Unlimited" rays are clamped to this length: Bullet needs a finite end point, and nothing in
    // a level lies farther away.
    static constexpr float kMaxRayDistance = 100000.0f;

    // The settings below belong to the running runtime: a new run starts with the defaults
    // (gravity -9.81 on y, no triggers in queries, no ignored layer pair). With no runtime they
    // read as the defaults and writes go nowhere.
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The direction need not be normalised; a zero direction finds nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kMaxRayDistance, LayerMask mask = LayerMask::All(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kMaxRayDistance,
                        LayerMask mask = LayerMask::All(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // One hit per collider (its nearest), nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kMaxRayDistance, LayerMask mask = LayerMask::All(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere, ordered by creation (instance id): stable from call
    // to call whatever the broadphase does. Each reads null once its collider is destroyed.
    static std::vector<Ref<Collider>> OverlapSphere(
        const glm::vec3& center, float radius, LayerMask mask = LayerMask::All(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Fills the first results.size() colliders of OverlapSphere's order; returns how many were written.
    static int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Ref<Collider>> results,
                                     LayerMask mask = LayerMask::All(),
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask = LayerMask::All(),
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The collision matrix: bodies, triggers and character controllers on ignored layer pairs pass
    // through each other. Queries use their mask only.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void ResetLayerCollisions();
    // Bumped on every matrix change so the world can refilter its cached pairs.
    static unsigned layerMatrixVersion();

    static bool HitsTriggers(QueryTriggerInteraction q) {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers());
    }
};

}  // namespace engine
