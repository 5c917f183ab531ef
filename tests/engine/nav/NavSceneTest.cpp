/*
 * Tests navigation as a game uses it: scenes are loaded through the scene manager, their static
 * colliders become the mesh, and agents in them are placed on it. A scene builder creates boxes on
 * chosen layers, Load runs the frame that activates the scene, and the tests then probe the mesh
 * or the agents. Collider filtering, the change from one scene to the next, reuse of an unchanged
 * mesh and a large crowd are covered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "NavTestWorld.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr int kObstacleLayer = 9;
constexpr int kIgnoredLayer = 10;
constexpr float kDt = 1.0f / 60.0f;

// `size` is the full extent, unlike the half extents AddBox takes: a ground of height 1 centred at
// y = -0.5 has its top at 0. The object is returned so that a test can alter its collider or add a
// Rigidbody while the scene is still being built.
GameObject* Box(const char* name, const glm::vec3& center, const glm::vec3& size, int layer = 0) {
    auto* g = GameObject::Create(name);
    g->transform()->SetPosition(center);
    g->SetLayer(layer);
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g;
}

struct Mover : Component {
    float angle = 0.0f;
    void Update() override {
        // At 0.08 radians a second on a circle of radius 14 the target moves at about 1.1 units a
        // second, slower than the slowest chaser. Ten seconds take it through 0.8 radians.
        angle += 0.08f * Time::deltaTime;
        transform()->SetPosition({14.0f * std::cos(angle), 0.0f, 14.0f * std::sin(angle)});
    }
};

struct Chaser : Component {
    Ref<GameObject> target;
    void Update() override {
        // Needs a NavMeshAgent on the same object. The destination is set again each frame, so
        // this relies on small target movements being cheap, and the result is ignored because the
        // next frame tries again.
        if (target) GetComponent<NavMeshAgent>()->SetDestination(target->transform()->position());
    }
};

NavigationSettings SceneSettings() {
    NavigationSettings s;
    s.obstacleLayers = LayerMask::Of(kObstacleLayer);
    // All layers but the ignored one, so the obstacle layer is in both masks. Obstacle takes
    // precedence: the tops of those boxes are expected to be unwalkable.
    s.walkableLayers = ~LayerMask::Of(kIgnoredLayer);
    return s;
}

class NavSceneTest : public navtest::NavWorld {
protected:
    // Unlike the default fixture, this one adds a physics world ahead of navigation and keeps the
    // system's own geometry source, so nothing here calls Build directly.
    NavSceneTest() : NavWorld(SceneSettings(), navtest::Geometry::FromScenes) {}
};

}  // namespace

TEST_F(NavSceneTest, MeshIsBuiltFromTheStaticCollidersOfTheLoadedScene) {
    Load("Yard", [](Scene&) {
        Box("ground", {0, -0.5f, 0}, {30, 1, 30});
        Box("wall", {-6, 1.5f, 0}, {2, 3, 2}, kObstacleLayer);
        Box("crate", {6, 1.5f, 0}, {2, 3, 2}, kIgnoredLayer);  // not on a chosen layer
        // A trigger is a zone to walk through, so it must leave the floor beneath it whole.
        Box("shop zone", {0, 1, 6}, {3, 2, 3})->GetComponent<BoxCollider>()->SetTrigger(true);
        auto* barrel = Box("barrel", {0, 1, -6}, {2, 2, 2});
        barrel->AddComponent<Rigidbody>();  // moves: not part of the mesh
        Box("off", {6, 1.5f, 6}, {2, 3, 2}, kObstacleLayer)->GetComponent<BoxCollider>()->SetEnabled(false);
    });
    ASSERT_NE(nav->navMesh(), nullptr);
    EXPECT_TRUE(OnMesh({0, 0, 0}));
    EXPECT_FALSE(OnMesh({-6, 0, 0}));  // under the wall
    EXPECT_FALSE(OnMesh({-6, 3, 0}));  // nor on top of it
    EXPECT_TRUE(OnMesh({6, 0, 0}));    // the crate's layer is not walked on nor cut out
    // This and the next two points lie at the centres of the trigger, the barrel and the disabled
    // box. Had one of those been cut out, its point would be off the mesh.
    EXPECT_TRUE(OnMesh({0, 0, 6}));
    EXPECT_TRUE(OnMesh({0, 0, -6}));
    EXPECT_TRUE(OnMesh({6, 0, 6}));

    // The next scene gets its own mesh; one with no colliders has none.
    Load("Empty", [](Scene&) {});
    EXPECT_EQ(nav->navMesh(), nullptr);
}

TEST_F(NavSceneTest, AgentsOfANewSceneArePlacedOnItsMeshNotOnThePreviousOne) {
    Load("Before", [](Scene&) {
        Box("ground", {0, -0.5f, 0}, {30, 1, 30});
        Box("block", {5, 1.5f, 5}, {4, 3, 4}, kObstacleLayer);
    });
    // Guards the premise: if the first mesh had no hole here, the final position check could not
    // tell the two meshes apart.
    ASSERT_FALSE(OnMesh({5, 0, 5}));
    Load("After", [](Scene&) {
        Box("ground", {0, -0.5f, 0}, {30, 1, 30});
        auto* z = GameObject::Create("zombie");
        z->transform()->SetPosition({5, 0, 5});  // inside the block of the scene before
        z->AddComponent<NavMeshAgent>();
    });
    auto* agent = rt.FindObjectOfType<NavMeshAgent>(false);
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->isOnNavMesh());
    // Placed on the old mesh, the agent would have been pushed out of the block covering 3 to 7,
    // at least 2 units away. Staying within 0.05 shows that the new mesh was in place first.
    EXPECT_LT(glm::length(agent->transform()->position() - glm::vec3(5, 0, 5)), 0.05f);
}

// A ground, walls and 300 agents spawned at random offsets chasing a moving target.
TEST_F(NavSceneTest, ThreeHundredAgentsChaseAMovingTargetForSixHundredFrames) {
    // A fixed seed gives the same spawn offsets and speeds on each run, so a failure can be
    // repeated.
    Random::InitState(11);
    Load("Arena", [](Scene&) {
        Box("ground", {0, -0.5f, 0}, {60, 1, 60});
        for (const auto& [c, s] :
             std::vector<std::pair<glm::vec3, glm::vec3>>{{{0, 1.5f, 0}, {6, 3, 6}},  // the bus
                                                          {{-9, 1.5f, 9}, {8, 3, 0.5f}},
                                                          {{9, 1.5f, -9}, {0.5f, 3, 8}},
                                                          {{18, 1.5f, 6}, {0.5f, 3, 10}},
                                                          {{-18, 1.5f, -6}, {10, 3, 0.5f}},
                                                          {{0, 1.5f, 29.75f}, {60, 3, 0.5f}},  // the fence
                                                          {{0, 1.5f, -29.75f}, {60, 3, 0.5f}},
                                                          {{29.75f, 1.5f, 0}, {0.5f, 3, 60}},
                                                          {{-29.75f, 1.5f, 0}, {0.5f, 3, 60}}})
            Box("wall", c, s, kObstacleLayer);
        auto* target = GameObject::Create("player");
        target->transform()->SetPosition({14, 0, 0});
        target->AddComponent<Mover>();
        for (int i = 0; i < 300; ++i) {
            const float a = i * 6.2831853f / 300.0f;
            // Offsets of up to 3 around a circle of radius 24 keep spawns within 27 of the centre,
            // inside the fence. The wall at (-18, -6) reaches x = -23, about 23.8 from the centre,
            // so some spawns may fall in or beside it and need snapping.
            const glm::vec2 off = Random::insideUnitCircle() * 3.0f;
            auto* z = GameObject::Create("zombie");
            z->transform()->SetPosition(
                {24.0f * std::cos(a) + off.x, Random::Range(0.0f, 2.0f), 24.0f * std::sin(a) + off.y});
            auto* agent = z->AddComponent<NavMeshAgent>();
            agent->SetSpeed(Random::Range(2.0f, 4.0f));
            agent->SetStoppingDistance(1.0f);
            z->AddComponent<Chaser>()->target = target;
        }
    });
    auto agents = rt.FindObjectsOfType<NavMeshAgent>();
    ASSERT_EQ(agents.size(), 300u);
    // All 300 must have been admitted to the crowd; a refused agent would otherwise surface later
    // as a confusing off-mesh count.
    ASSERT_EQ(nav->agentCount(), 300);
    GameObject* target = rt.FindGameObject("player");
    ASSERT_NE(target, nullptr);

    auto meanDistance = [&] {
        float sum = 0;
        // Reads the target's current position, so the value after the run is measured against
        // where the target has got to.
        for (NavMeshAgent* a : agents) sum += glm::length(a->transform()->position() - target->transform()->position());
        return sum / agents.size();
    };
    const float start = meanDistance();
    int off = 0;
    for (int f = 0; f < 600; ++f) {
        rt.Frame(kDt);
        for (NavMeshAgent* a : agents) {
            const glm::vec3 p = a->transform()->position();
            // Adds one per agent and frame, so the total covers 180,000 checks and a brief
            // excursion still counts. The limit of 29.5 is the fence's inner face: 29.75 - 0.25.
            if (!a->isOnNavMesh() || !OnMesh(p) || std::fabs(p.x) > 29.5f || std::fabs(p.z) > 29.5f) ++off;
        }
    }
    EXPECT_EQ(off, 0);
    // Halving the mean, rather than reaching zero, leaves room for the stopping distance of 1 and
    // for agents crowding each other around the target.
    EXPECT_LT(meanDistance(), start * 0.5f);
}

TEST_F(NavSceneTest, ReloadingTheSameStaticWorldKeepsItsMeshAndAChangedOneRebuilds) {
    // One builder serves all three loads, so the static colliders are identical while the scene
    // names and objects are new. Reuse must therefore depend on the geometry.
    auto yard = [](Scene&) {
        Box("ground", {0, -0.5f, 0}, {30, 1, 30});
        Box("wall", {-6, 1.5f, 0}, {2, 3, 2}, kObstacleLayer);
        GameObject::Create("agent")->AddComponent<NavMeshAgent>();
    };
    Load("Yard", yard);
    ASSERT_EQ(nav->meshBuilds(), 1);
    Load("Yard again", yard);
    EXPECT_EQ(nav->meshBuilds(), 1);
    Load("Nothing", [](Scene&) {});  // a restart passes through an empty scene
    // The empty scene exposes no mesh, yet the build count below stays at 1: the earlier mesh is
    // kept aside and comes back when matching geometry returns.
    EXPECT_EQ(nav->navMesh(), nullptr);
    Load("Yard once more", yard);
    EXPECT_EQ(nav->meshBuilds(), 1);
    auto* agent = Object::FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->isOnNavMesh());  // the new scene's agent is placed on the kept mesh
    EXPECT_TRUE(agent->SetDestination({5, 0, 5}));

    Load("Yard moved", [](Scene&) {
        Box("ground", {0, -0.5f, 0}, {30, 1, 30});
        Box("wall", {-4, 1.5f, 0}, {2, 3, 2}, kObstacleLayer);
    });
    // Moving the wall by 2 units is enough to count as a different world. The check below then
    // confirms that the hole is at the new place, x -5 to -3.
    EXPECT_EQ(nav->meshBuilds(), 2);
    EXPECT_FALSE(OnMesh({-4, 0, 0}));
}
