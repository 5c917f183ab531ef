#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "NavTestWorld.h"

using namespace engine;
using navtest::kDt;

namespace {

class NavCrowdTest : public navtest::NavWorld {};

// The closest two agents come to each other, centre to centre.
float ClosestPair(const std::vector<NavMeshAgent*>& agents) {
    float best = 1e9f;
    for (std::size_t i = 0; i < agents.size(); ++i)
        for (std::size_t j = i + 1; j < agents.size(); ++j)
            best = std::min(
                best, glm::length(agents[i]->transform()->position() - agents[j]->transform()->position()));
    return best;
}

// What a zombie does: head for the target every frame.
struct Chaser : Component {
    Transform* target = nullptr;
    NavMeshAgent* agent = nullptr;
    void Update() override { agent->SetDestination(target->position()); }
};

// Circles the arena.
struct Mover : Component {
    float angle = 0.0f;
    void Update() override {
        angle += 0.08f * Time::deltaTime;  // about 1 m/s: slower than the agents
        transform()->SetPosition({12.0f * std::cos(angle), 0.0f, 12.0f * std::sin(angle)});
    }
};

}  // namespace

TEST_F(NavCrowdTest, TwoHundredAgentsReachAPointWithoutOverlapping) {
    ASSERT_TRUE(nav->Build(Ground(30)));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        NavMeshAgent* a = MakeAgent({-19.0f + (i % 20) * 2.0f, 0, -10.0f - (i / 20) * 1.5f});
        a->SetStoppingDistance(0.5f);
        agents.push_back(a);
    }
    const glm::vec3 goal(0, 0, 12);
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_EQ(nav->agentCount(), 200);

    // The crowd is soft: agents still pushing toward the point squeeze their neighbours a little.
    float squeezed = 1e9f;
    for (int f = 0; f < 1500; ++f) {
        rt.Frame(kDt);
        if (f > 1200 && f % 20 == 0) squeezed = std::min(squeezed, ClosestPair(agents));
    }
    // Packed round the point: 200 discs of radius 0.5 fill a circle of about 7.5.
    float worst = 0.0f;
    int near = 0;
    for (NavMeshAgent* a : agents) {
        const float d = Flat(a->transform()->position(), goal);
        worst = std::max(worst, d);
        if (d < 2.0f) ++near;
    }
    EXPECT_LT(worst, 11.0f);
    EXPECT_GT(near, 5);
    const float diameter = 2 * 0.5f;
    EXPECT_GT(squeezed, 0.6f * diameter);
    EXPECT_GT(ClosestPair(agents), 0.75f * diameter);
}

TEST_F(NavCrowdTest, ThreeHundredAgentsChaseAMovingTargetWithoutLeavingTheMesh) {
    NavMeshGeometry g = Ground(25);
    // Walls round the arena's middle and a few in the way.
    AddObstacle(g, {0, 1.5f, 0}, {3, 1.5f, 3});
    AddObstacle(g, {-8, 1.5f, 8}, {4, 1.5f, 0.25f});
    AddObstacle(g, {8, 1.5f, -8}, {0.25f, 1.5f, 4});
    AddObstacle(g, {16, 1.5f, 6}, {0.25f, 1.5f, 5});
    AddObstacle(g, {-16, 1.5f, -6}, {5, 1.5f, 0.25f});
    ASSERT_TRUE(nav->Build(g));

    Random::InitState(7);
    auto* target = GameObject::Create("target");
    target->AddComponent<Mover>();
    target->transform()->SetPosition({12, 0, 0});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 300; ++i) {
        // Round the edge of the arena, each at a random offset from its spawn point.
        const float a = i * 6.2831853f / 300.0f;
        const glm::vec2 off = Random::insideUnitCircle() * 2.0f;
        NavMeshAgent* agent =
            MakeAgent({22.0f * std::cos(a) + off.x, Random::Range(0.0f, 1.0f), 22.0f * std::sin(a) + off.y});
        agent->SetSpeed(Random::Range(2.0f, 4.0f));
        agent->SetStoppingDistance(1.0f);
        auto* chaser = agent->gameObject()->AddComponent<Chaser>();
        chaser->target = target->transform();
        chaser->agent = agent;
        agents.push_back(agent);
    }
    ASSERT_EQ(nav->agentCount(), 300);

    int offMesh = 0;
    float startMean = 0.0f;
    for (NavMeshAgent* a : agents)
        startMean += Flat(a->transform()->position(), target->transform()->position());
    for (int f = 0; f < 600; ++f) {
        rt.Frame(kDt);
        for (NavMeshAgent* a : agents)
            if (!a->isOnNavMesh() || !OnMesh(a->transform()->position())) ++offMesh;
    }
    EXPECT_EQ(offMesh, 0);
    float endMean = 0.0f;
    for (NavMeshAgent* a : agents)
        endMean += Flat(a->transform()->position(), target->transform()->position());
    // They closed in on it.
    EXPECT_LT(endMean, startMean * 0.5f);
}
