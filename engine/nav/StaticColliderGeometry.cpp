#include "engine/nav/StaticColliderGeometry.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void StaticColliderGeometry::Collect(Scene& /*scene*/, const NavigationSettings& settings,
                                     NavMeshGeometry& out) {
    // Every loaded scene's colliders count: objects kept across loads rarely have static ones, and
    // when they do they stand in the level too.
    Runtime* rt = Runtime::TryCurrent();
    if (!rt || !PhysicsWorld::Current()) return;
    PhysicsWorld::Current()->SyncTransforms();
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    for (Collider* c : rt->FindObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger() || dynamic_cast<CharacterController*>(c)) continue;
        const Rigidbody* body = c->attachedRigidbody();
        if (body && !body->isKinematic()) continue;  // it moves: avoided by steering, not baked
        const int layer = c->gameObject()->layer();
        const bool obstacle = settings.obstacleLayers.Contains(layer);
        if (!obstacle && !settings.walkableLayers.Contains(layer)) continue;
        verts.clear();
        tris.clear();
        c->AppendTriangles(verts, tris);
        out.AddTriangles(verts, tris, obstacle);
        // Boxes, spheres and capsules are convex solids; a mesh collider is only its surface.
        if (!dynamic_cast<MeshCollider*>(c)) out.AddSolid(verts, obstacle);
    }
}

}  // namespace engine
