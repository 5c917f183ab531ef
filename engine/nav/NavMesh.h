#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

enum class NavMeshPathStatus { Complete, Partial, Invalid };

// A built navmesh and a query object over it. Made by NavMeshBuilder.
class NavMesh {
public:
    NavMesh(dtNavMesh* mesh, dtNavMeshQuery* query, const NavMeshSettings& settings,
            const glm::vec3& boundsMin, const glm::vec3& boundsMax);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The closest point on the mesh within `halfExtents` of `point` (a box search).
    bool SamplePosition(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3* nearest) const;
    // Corners of the shortest path. A target off the mesh is clamped to the nearest point on it; a
    // target that cannot be reached gives a partial path to the closest reachable point.
    NavMeshPathStatus CalculatePath(const glm::vec3& from, const glm::vec3& to,
                                    std::vector<glm::vec3>& corners) const;
    // The detail triangles, three points each: for debug drawing and for checks.
    void GetTriangles(std::vector<glm::vec3>& out) const;
    int polygonCount() const;

    const NavMeshSettings& settings() const { return _settings; }
    const glm::vec3& boundsMin() const { return _boundsMin; }
    const glm::vec3& boundsMax() const { return _boundsMax; }
    // Search box used to find the mesh under an agent or a destination.
    glm::vec3 agentExtents() const;

    dtNavMesh* detourNavMesh() const { return _mesh; }
    dtNavMeshQuery* detourQuery() const { return _query; }

private:
    dtNavMesh* _mesh;
    dtNavMeshQuery* _query;
    NavMeshSettings _settings;
    glm::vec3 _boundsMin, _boundsMax;
};

}  // namespace engine
