#pragma once

namespace engine {

// How a navmesh is voxelised. Distances in world units, the slope in degrees.
struct NavMeshSettings {
    float agentRadius = 0.5f;    // walkable area is shrunk by this much away from walls and obstacles
    float agentHeight = 2.0f;    // minimum free height above a walkable surface
    float agentMaxClimb = 0.4f;  // highest step an agent walks up
    float agentMaxSlope = 45.0f;
    float cellSize = 0.2f;       // horizontal voxel size
    float cellHeight = 0.1f;     // vertical voxel size
    float minRegionArea = 2.0f;  // islands smaller than this (square units) are dropped (box tops, ledges)
    float mergeRegionArea = 16.0f;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;          // in cells
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 1.0f;  // in cell heights
};

}  // namespace engine
