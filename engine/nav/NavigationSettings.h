#pragma once
#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

struct NavigationSettings {
    NavMeshSettings mesh;
    // Static colliders on these layers make the floors the mesh is built on...
    LayerMask walkableLayers = LayerMask::All();
    // ...and these are solid obstacles only: they cut holes and their tops are never walkable.
    LayerMask obstacleLayers = LayerMask::None();
    // How many agents the crowd takes at once; those beyond it are refused (logged) and stand still.
    int maxAgents = 512;
    // The crowd's memory grows with its capacity: a scene asking for more is refused.
    static constexpr int kMaxAgentsLimit = 8192;
    float maxAgentRadius = 0.6f;
    // How far an agent placed off the mesh (a random spawn offset, a warp) looks for it.
    glm::vec3 placementExtents{4.0f, 4.0f, 4.0f};
    // How far a destination off the mesh (inside a building) looks for the nearest point on it.
    glm::vec3 destinationExtents{10.0f, 10.0f, 10.0f};
};

}  // namespace engine
