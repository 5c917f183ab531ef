/*
 * Answers point and path queries over a Detour navmesh and lists its surface triangles. Path
 * finding snaps both ends to polygons, searches for a chain of polygons between them and then
 * pulls it straight into corners. The object owns the mesh and the query it is given, and frees
 * the query first because it refers to the mesh.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

namespace {
constexpr int kMaxPathPolys = 512;
}

NavMesh::NavMesh(dtNavMesh* mesh, dtNavMeshQuery* query, const NavMeshSettings& settings,
                 const glm::vec3& boundsMin, const glm::vec3& boundsMax)
    : _mesh(mesh), _query(query), _settings(settings), _boundsMin(boundsMin), _boundsMax(boundsMax) {}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

glm::vec3 NavMesh::agentExtents() const {
    // The box reaches beyond the agent's own radius, so a point somewhat off the mesh still finds
    // it: radius 0.5 and cell size 0.25 give 1.25 to each side.
    return glm::vec3(_settings.agentRadius * 2.0f + _settings.cellSize, _settings.agentHeight,
                     _settings.agentRadius * 2.0f + _settings.cellSize);
}

bool NavMesh::SamplePosition(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3* nearest) const {
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float out[3];
    // Detour reports success even when the box holds no polygon and leaves the reference 0, so
    // both are tested.
    if (dtStatusFailed(_query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, out)) || !ref)
        return false;
    if (nearest) *nearest = glm::vec3(out[0], out[1], out[2]);
    return true;
}

NavMeshPathStatus NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to,
                                         std::vector<glm::vec3>& corners) const {
    corners.clear();
    dtQueryFilter filter;
    const glm::vec3 ext = agentExtents();
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    _query->findNearestPoly(&from.x, &ext.x, &filter, &startRef, start);
    _query->findNearestPoly(&to.x, &ext.x, &filter, &endRef, end);
    if (!startRef) return NavMeshPathStatus::Invalid;
    // Only the target gets a second search, in a box eight times larger; a start off the mesh is
    // Invalid at once.
    if (!endRef) {
        const glm::vec3 wide = ext * 8.0f;
        _query->findNearestPoly(&to.x, &wide.x, &filter, &endRef, end);
        if (!endRef) return NavMeshPathStatus::Invalid;
    }
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    const dtStatus st = _query->findPath(startRef, endRef, start, end, &filter, path, &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return NavMeshPathStatus::Invalid;
    // A route longer than kMaxPathPolys is cut without failing, so its last polygon differs from
    // endRef and it counts as partial. A target moved onto the mesh above can still give Complete.
    bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || path[count - 1] != endRef;
    if (path[count - 1] != endRef) _query->closestPointOnPoly(path[count - 1], end, end, nullptr);

    float straight[kMaxPathPolys * 3];
    int straightCount = 0;
    _query->findStraightPath(start, end, path, count, straight, nullptr, nullptr, &straightCount,
                             kMaxPathPolys);
    for (int i = 0; i < straightCount; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

void NavMesh::GetTriangles(std::vector<glm::vec3>& out) const {
    out.clear();
    // The pointer to const selects Detour's public getTile overload; the non-const one is private.
    const dtNavMesh* mesh = _mesh;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& pd = tile->detailMeshes[i];
            for (int j = 0; j < pd.triCount; ++j) {
                const unsigned char* tri = &tile->detailTris[(pd.triBase + j) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Indices below vertCount name the polygon's own corners, the rest its extra
                    // detail vertices: with 4 corners, index 5 is detail vertex vertBase + 1.
                    const float* v = tri[k] < poly.vertCount
                                         ? &tile->verts[poly.verts[tri[k]] * 3]
                                         : &tile->detailVerts[(pd.vertBase + tri[k] - poly.vertCount) * 3];
                    out.emplace_back(v[0], v[1], v[2]);
                }
            }
        }
    }
}

int NavMesh::polygonCount() const {
    int n = 0;
    const dtNavMesh* mesh = _mesh;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (tile && tile->header) n += tile->header->polyCount;
    }
    return n;
}

}  // namespace engine
