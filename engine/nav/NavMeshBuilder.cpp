/*
 * Builds a navmesh from triangle geometry: Recast turns the triangles into voxels, filters and
 * erodes the walkable space, splits it into regions and traces them into polygons, and Detour
 * packs the result into a single tile with a query object. The stages must run in this order,
 * since later ones read what earlier ones wrote. Build returns null without a message when there
 * is nothing to walk on, and null with a logged error when a stage fails.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Caps the nodes one path search may use; a search that runs out gives the best path found so far,
// as a partial result.
constexpr int kMaxQueryNodes = 4096;
constexpr unsigned short kWalkableFlag = 1;

// Recast objects must go back through their own free functions. With these deleters, an early
// return in Build releases what was allocated so far.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

std::unique_ptr<NavMesh> Fail(const char* step) {
    Log::Error(std::string("NavMesh build failed: ") + step);
    return nullptr;
}

// Walkable by slope whichever way the triangle is wound; obstacles never.
std::vector<unsigned char> TriangleAreas(const NavMeshGeometry& g, float maxSlopeDeg) {
    // Compared with the upward part of the unit normal: a limit of 45 degrees gives 0.707, so a 30
    // degree ramp (0.866) passes and a 60 degree one (0.5) does not.
    const float minUp = std::cos(maxSlopeDeg * 3.14159265f / 180.0f);
    const std::vector<float>& v = g.vertices();
    const std::vector<int>& t = g.triangles();
    std::vector<unsigned char> areas(g.triangleCount(), RC_NULL_AREA);
    for (int i = 0; i < g.triangleCount(); ++i) {
        // Obstacle triangles keep RC_NULL_AREA but are still rasterized, so they take up space
        // without offering a floor.
        if (g.obstacleFlags()[i]) continue;
        const float* a = &v[t[i * 3] * 3];
        const float* b = &v[t[i * 3 + 1] * 3];
        const float* c = &v[t[i * 3 + 2] * 3];
        const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                            e0[0] * e1[1] - e0[1] * e1[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len <= 1e-12f) continue;
        if (std::fabs(n[1]) / len >= minUp) areas[i] = RC_WALKABLE_AREA;
    }
    return areas;
}

// Floors inside a solid are cut; a walkable solid keeps the floor on its top.
void MarkSolids(rcContext* ctx, const NavMeshGeometry& g, const rcConfig& cfg, rcCompactHeightfield& chf) {
    std::vector<float> verts;
    for (const NavMeshGeometry::Solid& s : g.solids()) {
        // With a cell height of 0.2 and a solid from 0 to 1, an obstacle clears -0.2 to 1.4, its
        // own top included, while a walkable solid clears only -0.2 to 0.8 and its top at 1 stays.
        const float hmin = s.minY - cfg.ch;
        const float hmax = s.obstacle ? s.maxY + 2.0f * cfg.ch : s.maxY - cfg.ch;
        if (hmax <= hmin) continue;
        verts.clear();
        for (const glm::vec2& p : s.footprint) {
            verts.push_back(p.x);
            // Recast ignores this y and takes the polygon as a footprint on the xz plane, with p.y
            // holding z.
            verts.push_back(s.minY);
            verts.push_back(p.y);
        }
        rcMarkConvexPolyArea(ctx, verts.data(), static_cast<int>(s.footprint.size()), hmin, hmax,
                             RC_NULL_AREA, chf);
    }
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshSettings& s) {
    if (geometry.empty()) return nullptr;
    rcContext ctx(false);

    const std::vector<float>& verts = geometry.vertices();
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = geometry.triangleCount();

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in whole cells. Height and radius round up and climb rounds down, so rounding
    // errs on the strict side: with cells of 0.2, a radius of 0.5 becomes 3 cells and a climb of
    // 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give region areas in square world units: 2 with cells of 0.25 becomes 32 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    // Room above the highest floor so an agent standing there still fits.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return nullptr;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("heightfield");
    const std::vector<unsigned char> areas = TriangleAreas(geometry, s.agentMaxSlope);
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, geometry.triangles().data(), areas.data(), ntris,
                              *solid, cfg.walkableClimb))
        return Fail("rasterize");
    // This filter can make spans walkable again, such as low kerbs, so it comes before the two
    // that take away ledges and spots with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail("compact heightfield");
    solid.reset();
    // The cuts must come before erosion, which then keeps the agent's radius clear around them as
    // it does around walls.
    MarkSolids(&ctx, geometry, cfg, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("erode");
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail("contours");
    if (cset->nconts == 0) return nullptr;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail("polygon mesh");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return Fail("detail mesh");
    if (pmesh->npolys == 0) return nullptr;
    // The default dtQueryFilter that NavMesh uses skips polygons whose flags are 0, so without
    // this step its searches would find nothing.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    // Recast puts a floor one cell height above where it is (a span's top is at least one cell
    // over its bottom); lower the whole mesh by that so agents stand on the ground they walk.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // Polygon vertices are stored in cells relative to bmin, so lowering the bounds moves them
    // down by the same amount as the detail vertices, which are in world units.
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("detour data");
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh) {
        dtFree(data);
        return Fail("detour mesh");
    }
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds. Until then it has to be
    // freed by hand; afterwards dtFreeNavMesh releases it too, as in the query failure below.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return Fail("detour mesh init");
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, kMaxQueryNodes))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        return Fail("query");
    }
    return std::make_unique<NavMesh>(mesh, query, s,
                                     glm::vec3(pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]),
                                     glm::vec3(pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]));
}

}  // namespace engine
