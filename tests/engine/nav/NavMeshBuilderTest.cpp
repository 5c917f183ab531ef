/*
 * Checks the mesh builder on its own, with no runtime or agents: geometry goes in as quads, boxes
 * and triangles, and the resulting mesh is probed by sampling points, listing triangles and
 * calculating paths. Mostly default settings are used, so the expected results depend on the
 * default radius, climb height and slope limit. Test points keep clear of walls and edges by more
 * than the rounding of the cells, except where erosion is the subject.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"

using namespace engine;

namespace {

NavMeshGeometry Ground(float half = 10.0f) {
    NavMeshGeometry g;
    g.AddQuad({-half, 0, -half}, {half, 0, half});
    return g;
}

// Sampling alone would accept a point slightly outside a polygon, since it searches a small box.
// Comparing the horizontal shift rules that out: a point 0.03 past an edge is found by the search
// but then rejected for exceeding 0.01. Height is not compared, so the 0.5 vertical reach is the
// tolerance there.
bool OnMesh(const NavMesh& mesh, const glm::vec3& p) {
    glm::vec3 n;
    if (!mesh.SamplePosition(p, {0.05f, 0.5f, 0.05f}, &n)) return false;
    return std::hypot(n.x - p.x, n.z - p.z) < 0.01f;
}

float PathLength(const glm::vec3& from, const std::vector<glm::vec3>& corners) {
    float d = 0;
    // Starting from `from` gives the right total whether or not the corner list repeats the start,
    // as a repeated point adds zero.
    glm::vec3 prev = from;
    for (const auto& c : corners) {
        d += glm::length(c - prev);
        prev = c;
    }
    return d;
}

}  // namespace

TEST(NavMeshBuilder, NothingToBuildFromGivesNoMesh) {
    EXPECT_EQ(NavMeshBuilder::Build(NavMeshGeometry{}, {}), nullptr);
    // A wall alone has nothing walkable.
    NavMeshGeometry wall;
    // A vertical quad in the plane x = 0. There is geometry to process, but no surface an agent
    // could stand on, so the result is null just as for empty input.
    wall.AddTriangles({{0, 0, 0}, {0, 3, 0}, {0, 3, 5}, {0, 0, 5}}, {0, 1, 2, 0, 2, 3});
    EXPECT_EQ(NavMeshBuilder::Build(wall, {}), nullptr);
}

TEST(NavMeshBuilder, FlatGroundIsWalkableAwayFromItsEdges) {
    auto mesh = NavMeshBuilder::Build(Ground(), {});
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->polygonCount(), 0);
    EXPECT_TRUE(OnMesh(*mesh, {0, 0, 0}));
    EXPECT_TRUE(OnMesh(*mesh, {8, 0, -8}));
    // The border is eroded by the agent radius.
    EXPECT_FALSE(OnMesh(*mesh, {9.9f, 0, 0}));
    // The search box of 1 around (40, 40) is far from the ground ending at 10. The output pointer
    // may be null when just the yes or no matters.
    EXPECT_FALSE(mesh->SamplePosition({40, 0, 40}, {1, 1, 1}, nullptr));
}

TEST(NavMeshBuilder, WindingOfTheFloorDoesNotMatter) {
    NavMeshGeometry g;
    // This order gives a downward normal: (10, 0, 0) x (10, 0, 10) = (0, -100, 0). The builder
    // must accept it as floor all the same.
    g.AddTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3});
    auto mesh = NavMeshBuilder::Build(g, {});
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(OnMesh(*mesh, {0, 0, 0}));
}

TEST(NavMeshBuilder, ObstacleCutsAHoleShrunkByTheAgentRadius) {
    NavMeshGeometry g = Ground();
    g.AddBox({0, 1, 0}, {2, 1, 2}, glm::quat(1, 0, 0, 0), true);
    NavMeshSettings s;
    auto mesh = NavMeshBuilder::Build(g, s);
    ASSERT_NE(mesh, nullptr);
    std::vector<glm::vec3> tris;
    mesh->GetTriangles(tris);
    ASSERT_FALSE(tris.empty());
    // The hole is the box's half width of 2 grown by the agent radius. One cell is taken off
    // because the border follows the cell grid and may fall up to about that much short.
    const float keepOut = 2.0f + s.agentRadius - s.cellSize;
    // Vertices come as a flat list, three to a triangle; the centroid stands for the triangle.
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const glm::vec3 c = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f;
        EXPECT_FALSE(std::fabs(c.x) < keepOut && std::fabs(c.z) < keepOut) << c.x << "," << c.y << "," << c.z;
        EXPECT_LT(c.y, 0.5f);  // nothing on top of the obstacle
    }
    glm::vec3 n;
    // Sampling from within the hole, with a box wide enough to reach past it, must return a point
    // on its rim or beyond, so at least one axis is at `keepOut` or more.
    ASSERT_TRUE(mesh->SamplePosition({0, 0, 0.5f}, {5, 2, 5}, &n));
    EXPECT_GE(std::max(std::fabs(n.x), std::fabs(n.z)), keepOut);
}

TEST(NavMeshBuilder, NothingIsWalkableInsideASolidHoweverTallItIs) {
    struct Case {
        float height;
        bool obstacle;
    };
    for (const Case c :
         {Case{1.5f, true}, Case{3.0f, true}, Case{6.0f, true}, Case{3.0f, false}, Case{6.0f, false}}) {
        NavMeshGeometry g = Ground();
        // Centred at half its height, so the box stands on the ground. Its lowest top is at 1.5,
        // out of OnMesh's 0.5 vertical reach, so a hit at y = 0 could come only from ground left
        // inside the solid.
        g.AddBox({0, c.height * 0.5f, 0}, {4, c.height * 0.5f, 4}, glm::quat(1, 0, 0, 0), c.obstacle);
        auto mesh = NavMeshBuilder::Build(g, {});
        ASSERT_NE(mesh, nullptr);
        for (const glm::vec3& p : {glm::vec3(0, 0, 0), glm::vec3(3, 0, -3), glm::vec3(-2, 0, 1)})
            EXPECT_FALSE(OnMesh(*mesh, p))
                << "height " << c.height << " obstacle " << c.obstacle << " at " << p.x << "," << p.z;
        // Two units clear of the box's face at x = 4, which shows that the ground outside
        // survives.
        EXPECT_TRUE(OnMesh(*mesh, {6, 0, 0}));
    }
}

TEST(NavMeshBuilder, TopsOfFloorBoxesStayWalkableButObstacleTopsDoNot) {
    struct Case {
        bool obstacle;
        bool topWalkable;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        NavMeshGeometry g = Ground();
        // The top face is at y = 2, the height probed below. The last argument alone decides
        // whether it can be walked on.
        g.AddBox({0, 1, 0}, {3, 1, 3}, glm::quat(1, 0, 0, 0), c.obstacle);
        auto mesh = NavMeshBuilder::Build(g, {});
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(OnMesh(*mesh, {0, 2, 0}), c.topWalkable) << "obstacle " << c.obstacle;
    }
}

TEST(NavMeshBuilder, SlopeLimitDecidesWhichRampsAreWalkable) {
    struct Case {
        float degrees;
        bool walkable;
    };
    for (const Case c : {Case{20, true}, Case{30, true}, Case{60, false}}) {
        // A ramp 6 long rising along +z from the edge of a flat ground.
        const float len = 6.0f, rise = len * std::tan(c.degrees * 3.14159265f / 180.0f);
        NavMeshGeometry g = Ground(5);
        g.AddTriangles({{-4, 0, 5}, {4, 0, 5}, {4, rise, 5 + len}, {-4, rise, 5 + len}}, {0, 2, 1, 0, 3, 2});
        auto mesh = NavMeshBuilder::Build(g, {});
        ASSERT_NE(mesh, nullptr);
        // Halfway up the ramp, at z = 8. The rise is 6 * tan(angle), so the probe height is about
        // 1.09 at 20 degrees, 1.73 at 30 and 5.2 at 60.
        const float midY = rise * 0.5f;
        EXPECT_EQ(OnMesh(*mesh, {0, midY, 5 + len * 0.5f}), c.walkable) << c.degrees << " degrees";
    }
}

TEST(NavMeshBuilder, StepsUpToTheClimbHeightConnect) {
    struct Case {
        float step;
        NavMeshPathStatus status;
    };
    for (const Case c : {Case{0.3f, NavMeshPathStatus::Complete}, Case{0.8f, NavMeshPathStatus::Partial}}) {
        NavMeshGeometry g = Ground();
        // Covers z 2 to 10 with its top at y = step, so a path to z = 7 has to take the step at z
        // = 2.
        g.AddBox({0, c.step * 0.5f, 6}, {10, c.step * 0.5f, 4});  // a raised terrace, walkable on top
        auto mesh = NavMeshBuilder::Build(g, {});
        ASSERT_NE(mesh, nullptr);
        std::vector<glm::vec3> corners;
        // Both heights give a walkable terrace; the status tells whether it is joined to the
        // ground. The default climb height must lie between 0.3 and 0.8 for this to hold.
        EXPECT_EQ(mesh->CalculatePath({0, 0, -6}, {0, c.step, 7}, corners), c.status) << c.step;
    }
}

TEST(NavMeshBuilder, PathGoesAroundAWall) {
    NavMeshGeometry g = Ground();
    g.AddBox({0, 1, 0}, {6, 1, 0.25f}, glm::quat(1, 0, 0, 0), true);
    auto mesh = NavMeshBuilder::Build(g, {});
    ASSERT_NE(mesh, nullptr);
    std::vector<glm::vec3> corners;
    const glm::vec3 from(0, 0, -5), to(0, 0, 5);
    ASSERT_EQ(mesh->CalculatePath(from, to, corners), NavMeshPathStatus::Complete);
    // Getting round the wall's end takes a turn on either side of it, plus the end point.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.back().z, 5.0f, 0.01f);
    // The shortest way past x = 6 is about 15.6, so 13 separates a detour from a straight line
    // with room to spare.
    EXPECT_GT(PathLength(from, corners), 13.0f);  // round one end of the wall, not 10 straight through
    for (const auto& c : corners) EXPECT_FALSE(std::fabs(c.x) < 6.0f && std::fabs(c.z) < 0.25f);
}

TEST(NavMeshBuilder, UnreachableTargetGivesAPartialPathToTheClosestPoint) {
    NavMeshGeometry g = Ground();
    // A closed pen around (5, 5).
    g.AddBox({5, 1, 3}, {2, 1, 0.25f}, glm::quat(1, 0, 0, 0), true);
    // The four walls overlap at the corners, for example at (3, 3), so there is no gap to slip
    // through, while the floor inside remains wide enough to be walkable.
    g.AddBox({5, 1, 7}, {2, 1, 0.25f}, glm::quat(1, 0, 0, 0), true);
    g.AddBox({3, 1, 5}, {0.25f, 1, 2}, glm::quat(1, 0, 0, 0), true);
    g.AddBox({7, 1, 5}, {0.25f, 1, 2}, glm::quat(1, 0, 0, 0), true);
    auto mesh = NavMeshBuilder::Build(g, {});
    ASSERT_NE(mesh, nullptr);
    std::vector<glm::vec3> corners;
    ASSERT_EQ(mesh->CalculatePath({-5, 0, -5}, {5, 0, 5}, corners), NavMeshPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    // It ends outside the pen, beside it.
    const glm::vec3 end = corners.back();
    // The inner faces are at 3 + 0.25 and 7 - 0.25, which gives the bounds 3.25 and 6.75.
    EXPECT_FALSE(end.x > 3.25f && end.x < 6.75f && end.z > 3.25f && end.z < 6.75f);
    // The start is about 14 from the target, so ending within 4.5 means the path really went up to
    // the pen. The slack allows for an end near one of the pen's corners.
    EXPECT_LT(glm::length(end - glm::vec3(5, 0, 5)), 4.5f);
}
