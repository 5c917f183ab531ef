#include "engine/nav/StaticColliderGeometry.h"

#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void StaticColliderGeometry::Collect(Scene& /*scene*/, const NavigationSettings& settings, NavMeshGeometry& out) {
    // The world holds the colliders of every loaded scene; objects kept across loads rarely have
    // static ones, and when they do they stand in the level too.
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return;
    world->SyncTransforms();
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    const LayerMask floors(settings.walkableLayers.value & ~settings.obstacleLayers.value);
    if (floors.value) {
        world->CollectStaticGeometry(floors, verts, tris);
        out.AddTriangles(verts, tris, false);
    }
    if (settings.obstacleLayers.value) {
        verts.clear();
        tris.clear();
        world->CollectStaticGeometry(settings.obstacleLayers, verts, tris);
        out.AddTriangles(verts, tris, true);
    }
}

}  // namespace engine
