#pragma once
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavigationSettings.h"

namespace engine {

class Scene;

// The navmesh input of a scene: the enabled static colliders of the physics world on the
// walkable layers as floors, and those on the obstacle layers as solid obstacles.
class StaticColliderGeometry {
public:
    static void Collect(Scene& scene, const NavigationSettings& settings, NavMeshGeometry& out);
};

}  // namespace engine
