// A scene's own navigation settings: the crowd's capacity and the layers its mesh treats as
// obstacles, taken when the scene activates, and back to the defaults for a scene without them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "NavTestWorld.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSceneSettings.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr int kObstacleLayer = 12;
constexpr float kDt = 1.0f / 60.0f;

NavigationSettings Own(int maxAgents, LayerMask obstacles = LayerMask::None()) {
    NavigationSettings s;
    s.maxAgents = maxAgents;
    s.obstacleLayers = obstacles;
    return s;
}

// A 40 x 40 yard with a block in it, `agents` agents on a grid, and the scene's own settings
// when given.
SceneManager::Builder Yard(int agents, std::optional<NavigationSettings> own = {}) {
    return [=](Scene&) {
        auto* ground = GameObject::Create("ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        auto* block = GameObject::Create("block");
        block->SetLayer(kObstacleLayer);
        block->transform()->SetPosition({10, 1.5f, 10});
        block->AddComponent<BoxCollider>()->SetSize({6, 3, 6});
        if (own) GameObject::Create("Navigation")->AddComponent<NavigationSceneSettings>()->settings = *own;
        for (int i = 0; i < agents; ++i) {
            auto* z = GameObject::Create("zombie " + std::to_string(i));
            z->transform()->SetPosition({-18.0f + (i % 36) * 1.0f, 0, -18.0f + (i / 36) * 1.0f});
            z->AddComponent<NavMeshAgent>()->SetRadius(0.3f);
        }
    };
}

class NavCapacityTest : public navtest::NavWorld {
protected:
    NavCapacityTest() : NavWorld({}, navtest::Geometry::FromScenes) {}
};

}  // namespace

TEST_F(NavCapacityTest, ASceneWithoutSettingsHasTheDefaultCapacity) {
    Load("Plain", Yard(10));
    EXPECT_EQ(nav->crowdCapacity(), 512);
    EXPECT_EQ(nav->agentCount(), 10);
}

TEST_F(NavCapacityTest, ALevelRaisesTheCapacityAndEveryAgentJoinsTheCrowd) {
    LogCapture log;
    Load("Big", Yard(600, Own(1000)));
    EXPECT_EQ(nav->crowdCapacity(), 1000);
    EXPECT_EQ(nav->agentCount(), 600);  // more than the default would take
    EXPECT_EQ(log.ErrorCount(), 0);
    // The crowd really is that large: the agents move.
    auto* agent = rt.FindObjectOfType<NavMeshAgent>(false);
    const glm::vec3 from = agent->transform()->position();
    ASSERT_TRUE(agent->SetDestination({0, 0, 15}));
    rt.RunFrames(30, kDt);
    EXPECT_GT(glm::length(agent->transform()->position() - from), 0.5f);
}

TEST_F(NavCapacityTest, ASmallCapacityRefusesTheAgentsBeyondIt) {
    LogCapture log;
    Load("Small", Yard(6, Own(4)));
    EXPECT_EQ(nav->crowdCapacity(), 4);
    EXPECT_EQ(nav->agentCount(), 4);
    EXPECT_EQ(log.Count("the crowd is full (4 agents)"), 2);
}

TEST_F(NavCapacityTest, EachSceneGetsItsOwnCapacityAndTheSameGroundIsNotBuiltAgain) {
    Load("Eight", Yard(12, Own(8)));
    EXPECT_EQ(nav->agentCount(), 8);
    const int builds = nav->meshBuilds();
    // The same ground with a larger crowd: the mesh is kept, the crowd is made anew.
    Load("Sixteen", Yard(12, Own(16)));
    EXPECT_EQ(nav->meshBuilds(), builds);
    EXPECT_EQ(nav->crowdCapacity(), 16);
    EXPECT_EQ(nav->agentCount(), 12);
    // An empty scene in between (a restart) and back: the cached mesh, the scene's capacity.
    Load("Empty", [](Scene&) {});
    EXPECT_EQ(nav->crowdCapacity(), 512);
    Load("Eight", Yard(12, Own(8)));
    EXPECT_EQ(nav->meshBuilds(), builds);
    EXPECT_EQ(nav->crowdCapacity(), 8);
    EXPECT_EQ(nav->agentCount(), 8);
    Load("Plain", Yard(12));
    EXPECT_EQ(nav->crowdCapacity(), 512);
    EXPECT_EQ(nav->agentCount(), 12);
}

TEST_F(NavCapacityTest, ACapacityOutOfRangeIsRefusedForTheDefault) {
    const int bad[] = {0, -3, NavigationSettings::kMaxAgentsLimit + 1, std::numeric_limits<int>::min()};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(bad[i]);
        LogCapture log;
        Load("Bad " + std::to_string(i), Yard(3, Own(bad[i])));
        EXPECT_EQ(nav->crowdCapacity(), 512);
        EXPECT_EQ(nav->agentCount(), 3);
        EXPECT_TRUE(log.ContainsError("maxAgents " + std::to_string(bad[i]) + " is not within 1 to 8192"));
    }
}

TEST_F(NavCapacityTest, AnAgentRadiusThatIsNotAPositiveNumberIsRefused) {
    NavigationSettings own = Own(64);
    own.maxAgentRadius = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    Load("Radius", Yard(3, own));
    EXPECT_TRUE(log.ContainsError("maxAgentRadius nan is not a positive number"));
    EXPECT_EQ(nav->crowdCapacity(), 64);
    EXPECT_EQ(nav->settings().maxAgentRadius, NavigationSettings{}.maxAgentRadius);
    EXPECT_EQ(nav->agentCount(), 3);
}

TEST_F(NavCapacityTest, TheScenesObstacleLayersKeepTheirTopsOffTheMesh) {
    Load("Walk on it", Yard(0));
    EXPECT_TRUE(OnMesh({10, 3, 10}));  // by default the block's top is an island of its own
    Load("Solid", Yard(0, Own(512, LayerMask::Of(kObstacleLayer))));
    EXPECT_FALSE(OnMesh({10, 3, 10}));
    EXPECT_FALSE(OnMesh({10, 0, 10}));
    EXPECT_TRUE(OnMesh({0, 0, 0}));
}
