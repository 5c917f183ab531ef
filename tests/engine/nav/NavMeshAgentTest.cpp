/*
 * Exercises NavMeshAgent through whole simulated frames: a test builds a mesh from hand-made
 * geometry, spawns agents, issues destinations, runs fixed 1/60 s frames and then reads back
 * position, path state and log output. Mesh and agents meet in the NavigationSystem that the
 * fixture adds to its runtime, so the order of Build, MakeAgent and SetDestination matters, and
 * several tests vary it on purpose. Frame counts stand for simulated time, 60 to the second, and
 * the limits include slack for acceleration and braking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "NavTestWorld.h"

using namespace engine;
using navtest::kDt;

namespace {

class NavMeshAgentTest : public navtest::NavWorld {};

// Frames until `done` or `limit`; returns the frames run.
template <class F>
int RunUntil(Runtime& rt, int limit, F done) {
    for (int i = 0; i < limit; ++i) {
        // The check comes before the frame, so `i` equals the frames already run. The state after
        // the last frame is not checked, so a result equal to `limit` means that `done` was never
        // seen to hold.
        if (done()) return i;
        rt.Frame(kDt);
    }
    return limit;
}

}  // namespace

TEST_F(NavMeshAgentTest, RoutesAroundAWallWithoutCrossingIt) {
    NavMeshGeometry g = Ground();
    // Half extents: the wall spans x -6 to 6, z -0.25 to 0.25 and y 0 to 2, squarely across the
    // straight line from start to destination.
    AddObstacle(g, {0, 1, 0}, {6, 1, 0.25f});
    ASSERT_TRUE(nav->Build(g));
    NavMeshAgent* a = MakeAgent({0, 0, -5});
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
    // The straight line is already 10 long, so a path of any shape must report at least that, less
    // a little tolerance.
    EXPECT_GT(a->remainingDistance(), 9.9f);
    bool crossed = false;
    const int frames = RunUntil(rt, 900, [&] {
        const glm::vec3 p = a->transform()->position();
        // The forbidden zone is the wall grown by the agent's radius on both axes, because the
        // position is the agent's centre. The 0.1 taken off lets it hug the wall and cut the
        // corner slightly without failing.
        if (std::fabs(p.x) < 6.0f + a->radius() - 0.1f && std::fabs(p.z) < 0.25f + a->radius() - 0.1f)
            crossed = true;
        return Flat(p, {0, 0, 5}) < 0.2f;
    });
    EXPECT_LT(frames, 900);
    EXPECT_FALSE(crossed);
    EXPECT_LT(a->remainingDistance(), 0.2f);
    // It took the long way round, at about its speed.
    EXPECT_GT(frames * kDt * a->speed(), 13.0f);
}

TEST_F(NavMeshAgentTest, StopsWithinTheStoppingDistance) {
    ASSERT_TRUE(nav->Build(Ground()));
    for (float stop : {0.0f, 1.5f, 4.0f}) {
        NavMeshAgent* a = MakeAgent({-8, 0, 0});
        a->SetStoppingDistance(stop);
        ASSERT_TRUE(a->SetDestination({8, 0, 0}));
        // Ten simulated seconds for a 16 unit trip, so the agent has come to rest before anything
        // is measured.
        rt.RunFrames(600, kDt);
        const float d = Flat(a->transform()->position(), {8, 0, 0});
        EXPECT_LE(d, stop + 0.1f) << "stopping distance " << stop;
        // It stops near the edge of the distance, not at the target (it brakes, so some way in).
        if (stop > 0.0f) {
            // For a stopping distance of 4 the accepted band is 2 to 4.1. The zero case skips this
            // check, since there the agent should reach the target itself.
            EXPECT_GT(d, stop * 0.5f) << "stopping distance " << stop;
        }
        EXPECT_LT(glm::length(a->velocity()), 0.05f);
        // Arriving does not drop the path; hasPath stays true until something resets or replaces
        // it.
        EXPECT_TRUE(a->hasPath());
        Object::Destroy(a->gameObject());
        // A frame runs between Destroy and the next MakeAgent, so the finished agent does not
        // stand in the way of the next one on the same route.
        rt.Frame(kDt);
    }
}

TEST_F(NavMeshAgentTest, TurnsTowardItsVelocityAtItsAngularSpeed) {
    ASSERT_TRUE(nav->Build(Ground()));
    NavMeshAgent* a = MakeAgent({0, 0, 0});
    a->SetAngularSpeed(90.0f);
    // High acceleration gets the agent to full speed almost at once, so the turn rate is what
    // limits the result.
    a->SetAcceleration(100.0f);
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));  // facing +z, heading +x: a 90 degree turn
    rt.RunFrames(30, kDt);                       // half a second: about 45 degrees
    const glm::vec3 f = a->transform()->forward();
    // With x as the first argument, yaw is 0 when facing +z and 90 when facing +x. After 30 frames
    // at 90 degrees a second it should read 0.5 * 90 = 45.
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    EXPECT_NEAR(yaw, 45.0f, 5.0f);
    // By now 1.5 s have passed, enough for 135 degrees. Facing exactly +x shows that the turn ends
    // at the heading instead of running past it.
    rt.RunFrames(60, kDt);
    EXPECT_NEAR(a->transform()->forward().x, 1.0f, 0.01f);
    EXPECT_NEAR(a->velocity().x, a->speed(), 0.1f);
}

TEST_F(NavMeshAgentTest, DisabledAgentIsRefusedAndFrozenAndSnapsBackWhenEnabled) {
    ASSERT_TRUE(nav->Build(Ground()));
    NavMeshAgent* a = MakeAgent({0, 0, 0});
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    rt.RunFrames(20, kDt);
    a->SetEnabled(false);
    const glm::vec3 frozen = a->transform()->position();
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->SetDestination({-10, 0, 0}));
    EXPECT_FALSE(a->Warp({1, 0, 1}));
    rt.RunFrames(30, kDt);
    // Exact equality is intended: a disabled agent must not have its transform written at all, not
    // even by a rounding error.
    EXPECT_EQ(a->transform()->position(), frozen);
    // Disabling gives up the agent's place in the crowd as well as stopping it.
    EXPECT_EQ(nav->agentCount(), 0);

    // Moved off the mesh while disabled: enabling puts it back on the nearest polygon.
    a->transform()->SetPosition({frozen.x, 1.5f, frozen.z});
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    // No frame has run since SetEnabled, so the drop from y = 1.5 to the ground happens inside
    // that call.
    EXPECT_NEAR(a->transform()->position().y, 0.0f, 0.05f);
    EXPECT_TRUE(a->SetDestination({-10, 0, 0}));

    // An inactive object counts as disabled too.
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->SetDestination({5, 0, 5}));
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshIsRefused) {
    NavMeshAgent* before = MakeAgent({0, 0, 0});
    EXPECT_FALSE(before->isOnNavMesh());  // no mesh yet
    EXPECT_FALSE(before->SetDestination({1, 0, 1}));
    ASSERT_TRUE(nav->Build(Ground()));
    // Build itself places agents that were waiting for a mesh; no frame is needed in between.
    EXPECT_TRUE(before->isOnNavMesh());  // placed when the mesh came

    // The capture has to exist before the agent is made, or a message logged during its placement
    // would be missed.
    LogCapture log;
    NavMeshAgent* far = MakeAgent({100, 0, 100}, "far");
    EXPECT_FALSE(far->isOnNavMesh());
    EXPECT_FALSE(far->SetDestination({1, 0, 1}));
    EXPECT_TRUE(log.Contains("NavMeshAgent \"far\" is not close enough to the NavMesh"));
    // A destination with no mesh near it at all is refused too.
    EXPECT_FALSE(before->SetDestination({100, 0, 100}));
    // A refused destination leaves the agent without a path rather than with one to some
    // substitute point.
    EXPECT_FALSE(before->hasPath());
}

TEST_F(NavMeshAgentTest, DestinationInsideAnObstacleIsClampedAndAccepted) {
    NavMeshGeometry g = Ground();
    AddObstacle(g, {0, 1.25f, 0}, {1.5f, 1.25f, 4.0f});  // the bus
    ASSERT_TRUE(nav->Build(g));
    NavMeshAgent* a = MakeAgent({-8, 0, 0});
    // The point lies inside the bus, which covers x -1.5 to 1.5 and z -4 to 4. The call still
    // succeeds, and it is the Partial status that tells the caller the exact point can't be
    // reached.
    ASSERT_TRUE(a->SetDestination({0, 1, 0}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Partial);
    rt.RunFrames(400, kDt);
    const glm::vec3 p = a->transform()->position();
    // Beside the bus's near side.
    EXPECT_NEAR(p.x, -1.5f - a->radius(), 0.35f);
    EXPECT_LT(std::fabs(p.z), 1.0f);
    // Measured to the clamped end of the path, not to the requested point, which is still more
    // than 1.5 away.
    EXPECT_LT(a->remainingDistance(), 0.2f);
    EXPECT_TRUE(a->hasPath());
}

TEST_F(NavMeshAgentTest, SameDestinationEveryFrameKeepsThePathAndAMovedOneFollows) {
    ASSERT_TRUE(nav->Build(Ground()));
    NavMeshAgent* a = MakeAgent({-8, 0, 0});
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(a->SetDestination({8, 0, 0}));
        rt.Frame(kDt);
    }
    // Thirty identical requests cost one search, so callers may set the destination each frame.
    EXPECT_EQ(nav->pathSearches(), 1);
    // A chased target: the destination creeps each frame and the agent keeps up with it.
    glm::vec3 target(8, 0, 0);
    // The target moves 0.03 a frame, or 1.8 units a second, and reaches z = 8 after about 267
    // frames. The remaining 150 or so let the agent close the gap.
    for (int i = 0; i < 420; ++i) {
        target.z = std::min(8.0f, target.z + 0.03f);
        ASSERT_TRUE(a->SetDestination(target));
        rt.Frame(kDt);
    }
    EXPECT_EQ(a->destination(), target);
    EXPECT_LT(Flat(a->transform()->position(), target), 0.3f);
    // A jump of the destination to the far side is a new search.
    const int searches = nav->pathSearches();
    // The counter was read just before this call because the chase may have run searches of its
    // own; what matters is the increase of exactly one.
    ASSERT_TRUE(a->SetDestination({-8, 0, -8}));
    EXPECT_EQ(nav->pathSearches(), searches + 1);
}

TEST_F(NavMeshAgentTest, WarpResetPathAndIsStopped) {
    ASSERT_TRUE(nav->Build(Ground()));
    NavMeshAgent* a = MakeAgent({0, 0, 0});
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    rt.RunFrames(10, kDt);

    ASSERT_TRUE(a->Warp({-5, 2, -5}));  // above the ground: lands on it
    EXPECT_FALSE(a->hasPath());
    EXPECT_NEAR(Flat(a->transform()->position(), {-5, 0, -5}), 0.0f, 0.01f);
    EXPECT_NEAR(a->transform()->position().y, 0.0f, 0.05f);
    // The agent was under way to x = 10 when it warped. Staying put for 30 frames shows that
    // neither the old path nor leftover velocity carries it off.
    rt.RunFrames(30, kDt);
    EXPECT_LT(Flat(a->transform()->position(), {-5, 0, -5}), 0.05f);

    ASSERT_TRUE(a->SetDestination({5, 0, -5}));
    rt.RunFrames(30, kDt);
    a->SetIsStopped(true);
    // Braking takes time, so a second passes before the reference position is taken.
    rt.RunFrames(60, kDt);
    const glm::vec3 held = a->transform()->position();
    rt.RunFrames(30, kDt);
    EXPECT_LT(Flat(a->transform()->position(), held), 0.01f);
    EXPECT_TRUE(a->hasPath());
    // Stopping kept the path, so the agent resumes without another SetDestination.
    a->SetIsStopped(false);
    rt.RunFrames(300, kDt);
    EXPECT_LT(Flat(a->transform()->position(), {5, 0, -5}), 0.2f);

    ASSERT_TRUE(a->SetDestination({-5, 0, 5}));
    rt.RunFrames(20, kDt);
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    // Without a path the remaining distance is exactly zero, so a caller can't tell arrival from
    // having no path by this value alone.
    EXPECT_EQ(a->remainingDistance(), 0.0f);
    rt.RunFrames(60, kDt);
    const glm::vec3 still = a->transform()->position();
    rt.RunFrames(30, kDt);
    EXPECT_LT(Flat(a->transform()->position(), still), 0.01f);
}

TEST_F(NavMeshAgentTest, MovesInScaledTime) {
    ASSERT_TRUE(nav->Build(Ground()));
    NavMeshAgent* a = MakeAgent({-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    rt.RunFrames(10, kDt);
    const glm::vec3 p = a->transform()->position();
    Time::timeScale = 0.0f;
    rt.RunFrames(60, kDt);
    EXPECT_EQ(a->transform()->position(), p);
    // The scale is static state, so the test puts it back itself. The check above is an EXPECT,
    // which lets execution reach this line even when it fails.
    Time::timeScale = 1.0f;
    rt.RunFrames(10, kDt);
    EXPECT_GT(a->transform()->position().x, p.x + 0.1f);
}

TEST_F(NavMeshAgentTest, SpawnOffsetsOffTheMeshSnapToTheNearestPolygon) {
    NavMeshGeometry g = Ground();
    AddObstacle(g, {5, 1, 5}, {1, 1, 1});
    ASSERT_TRUE(nav->Build(g));
    struct Case {
        glm::vec3 at;
    };
    // In order: above the ground, below it, inside the obstacle covering x and z from 4 to 6, and
    // 0.1 from the ground's edge at 15, where the agent radius has eroded the mesh.
    for (const Case c : {Case{{0, 1.2f, 0}}, Case{{0, -0.8f, 3}}, Case{{5, 0, 5.5f}}, Case{{14.9f, 0, 0}}}) {
        NavMeshAgent* a = MakeAgent(c.at);
        ASSERT_TRUE(a->isOnNavMesh());
        EXPECT_TRUE(OnMesh(a->transform()->position())) << c.at.x << "," << c.at.y << "," << c.at.z;
    }
}

TEST_F(NavMeshAgentTest, AgentsMovedFromOutsideFollowTheirObject) {
    ASSERT_TRUE(nav->Build(Ground()));
    NavMeshAgent* a = MakeAgent({0, 0, 0});
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    rt.Frame(kDt);
    a->transform()->SetPosition({0, 0, -10});
    // Two frames are enough for the agent to adopt the new position, and too few to walk far from
    // it.
    rt.RunFrames(2, kDt);
    EXPECT_LT(Flat(a->transform()->position(), {0, 0, -10}), 0.2f);
    EXPECT_TRUE(a->hasPath());  // and it still heads for its destination
    rt.RunFrames(400, kDt);
    EXPECT_LT(Flat(a->transform()->position(), {10, 0, 0}), 0.2f);
}

class NavMeshAgentCapacityTest : public navtest::NavWorld {
protected:
    // Static because it is called to produce the base class argument, before the fixture object
    // exists.
    static NavigationSettings Small() {
        NavigationSettings s;
        s.maxAgents = 3;
        return s;
    }
    NavMeshAgentCapacityTest() : NavWorld(Small()) {}
};

TEST_F(NavMeshAgentCapacityTest, AgentsPastCapacityAreRefusedWithAnError) {
    ASSERT_TRUE(nav->Build(Ground()));
    LogCapture log;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i) agents.push_back(MakeAgent({i * 2.0f, 0, 0}, "z" + std::to_string(i)));
    EXPECT_EQ(nav->agentCount(), 3);
    // Places go in order of creation: z0 to z2 fill the three, while z3 and z4 exist as components
    // without a place.
    EXPECT_FALSE(agents[3]->isOnNavMesh());
    EXPECT_FALSE(agents[4]->SetDestination({0, 0, 5}));
    EXPECT_TRUE(log.ContainsError("NavMeshAgent \"z3\" refused: the crowd is full (3 agents)"));
    EXPECT_TRUE(log.ContainsError("NavMeshAgent \"z4\" refused: the crowd is full (3 agents)"));
    rt.RunFrames(5, kDt);

    // A freed place is taken by the next agent that is enabled.
    Object::Destroy(agents[0]->gameObject());
    rt.Frame(kDt);
    // This agent has been enabled all along, so it is switched off first to make the next call a
    // real enable that asks for a place again.
    agents[3]->SetEnabled(false);
    agents[3]->SetEnabled(true);
    EXPECT_TRUE(agents[3]->isOnNavMesh());
    EXPECT_TRUE(agents[3]->SetDestination({0, 0, 5}));
    rt.RunFrames(5, kDt);
}

TEST_F(NavMeshAgentTest, RebuildingTheMeshKeepsEnabledAgentsOnIt) {
    ASSERT_TRUE(nav->Build(Ground()));
    NavMeshAgent* a = MakeAgent({3, 0, 3});
    ASSERT_TRUE(a->SetDestination({-3, 0, -3}));
    NavMeshGeometry g = Ground();
    AddObstacle(g, {0, 1, 0}, {1, 1, 1});
    ASSERT_TRUE(nav->Build(g));
    EXPECT_TRUE(a->isOnNavMesh());
    // A path belongs to the mesh it was found on. Rebuilding keeps the agent placed but drops its
    // path, so the destination must be set again.
    EXPECT_FALSE(a->hasPath());
    EXPECT_TRUE(a->SetDestination({-3, 0, -3}));
    nav->Clear();
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({-3, 0, -3}));
    rt.RunFrames(3, kDt);
}

// Uses a bare Runtime because the NavWorld fixture adds its navigation system before a test can
// create an agent, which is the order under test here.
TEST(NavMeshAgentLateSystem, AgentsMadeBeforeTheSystemJoinItsMesh) {
    Runtime rt;
    auto* g = GameObject::Create("early");
    g->transform()->SetPosition({1, 0.5f, 1});
    auto* a = g->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(a->SetDestination({2, 0, 2}));
    // The runtime takes ownership of the system; the returned pointer is just for access.
    auto* nav = rt.AddSystem(std::make_unique<NavigationSystem>());
    NavMeshGeometry ground;
    ground.AddQuad({-5, 0, -5}, {5, 0, 5});
    ASSERT_TRUE(nav->Build(ground));
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->SetDestination({2, 0, 2}));
}
