#pragma once
#include <memory>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

// Voxelises geometry with Recast and bakes a single-tile Detour navmesh.
class NavMeshBuilder {
public:
    // Null when there is nothing walkable, or (with an error in the log) when a step fails.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
};

}  // namespace engine
