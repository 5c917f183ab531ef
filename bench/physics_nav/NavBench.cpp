// 300 agents stepped through NavMeshAgent and the NavigationSystem against the same agents in a
// bare dtCrowd.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "RatioReporter.h"
#include "physics_nav/PhysicsNav.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSystem.h"

using namespace engine;

namespace {

constexpr int kAgents = 300;
// Also part of the benchmark names that PrintNavRatios looks up, so its suffix must change with
// this.
constexpr int kFrames = 600;
constexpr float kDt = 1.0f / 60.0f;
const glm::vec3 kGoal(0, 0, 27);

NavMeshGeometry Arena() {
    NavMeshGeometry g;
    g.AddQuad({-30, 0, -30}, {30, 0, 30});
    const glm::quat id(1, 0, 0, 0);
    g.AddBox({0, 1.5f, 0}, {3, 1.5f, 3}, id, true);
    g.AddBox({-12, 1.5f, 8}, {8, 1.5f, 0.25f}, id, true);
    g.AddBox({12, 1.5f, -8}, {8, 1.5f, 0.25f}, id, true);
    g.AddBox({14, 1.5f, 14}, {0.25f, 1.5f, 6}, id, true);
    return g;
}

// Rows across the south end, far enough from the goal that nobody arrives while timed.
glm::vec3 Spawn(int i) {
    // Ten rows of 30: agent 0 stands at (-22.5, -27) and agent 299 at (21, -16.2), still 43.2
    // short of kGoal in z, with 600 frames making 10 s.
    return {-22.5f + (i % 30) * 1.5f, 0, -27.0f + (i / 30) * 1.2f};
}

// Circles round the middle: what the agents chase.
glm::vec3 TargetAt(int frame) {
    // Frame 600 gives 10 s * 0.1 = 1 radian, so a run sees the target go from (14, 0) to about
    // (7.6, 11.8), not round a full circle.
    const float a = frame * kDt * 0.1f;
    return {14.0f * std::cos(a), 0, 14.0f * std::sin(a)};
}

struct Chaser : Component {
    NavMeshAgent* agent = nullptr;
    // Points at World::frame, so all chasers read the same frame number and the World must stay
    // where it was built.
    int* frame = nullptr;
    void Update() override { agent->SetDestination(TargetAt(*frame)); }
};

struct World {
    Runtime rt;
    NavigationSystem* nav = nullptr;
    std::vector<NavMeshAgent*> agents;
    int frame = 0;

    explicit World(bool chase) {
        Log::SetConsoleEnabled(false);
        nav = rt.AddSystem(std::make_unique<NavigationSystem>());
        nav->SetGeometrySource(nullptr);
        nav->Build(Arena());
        for (int i = 0; i < kAgents; ++i) {
            auto* g = GameObject::Create("agent");
            g->transform()->SetPosition(Spawn(i));
            auto* a = g->AddComponent<NavMeshAgent>();
            agents.push_back(a);
            if (chase) {
                auto* c = g->AddComponent<Chaser>();
                c->agent = a;
                c->frame = &frame;
            } else {
                // Set once, before timing, so the timed frames hold no destination calls from this
                // benchmark.
                a->SetDestination(kGoal);
            }
        }
    }
};

// A bare crowd with the agents, avoidance settings and mesh of `w`.
struct RawCrowd {
    dtCrowd* crowd = dtAllocCrowd();
    // Borrowed from the World, as is the mesh, so the World must outlive this crowd; declaring it
    // first in the benchmark ensures that.
    dtNavMeshQuery* query;

    explicit RawCrowd(World& w) : query(w.nav->navMesh()->detourQuery()) {
        const NavigationSettings& s = w.nav->settings();
        crowd->init(s.maxAgents, s.maxAgentRadius, w.nav->navMesh()->detourNavMesh());
        // Agents pick their avoidance settings by slot number. Only slots 0 to 3 are copied; a
        // higher one would keep the defaults from init.
        for (int k = 0; k < 4; ++k)
            crowd->setObstacleAvoidanceParams(k, w.nav->crowd()->getObstacleAvoidanceParams(k));
        for (int i = 0; i < w.nav->crowd()->getAgentCount(); ++i) {
            const dtCrowdAgent* ag = w.nav->crowd()->getAgent(i);
            // getAgentCount is the crowd's capacity, not the number in use, so empty slots have to
            // be passed over.
            if (!ag->active) continue;
            const int j = crowd->addAgent(ag->npos, &ag->params);
            // The same path too, so both crowds start from the same state.
            dtCrowdAgent* r = crowd->getEditableAgent(j);
            // Replaces the path and its end only; the corridor's start position is the one
            // addAgent set from npos.
            r->corridor.setCorridor(ag->corridor.getTarget(), ag->corridor.getPath(),
                                    ag->corridor.getPathCount());
            // addAgent leaves an agent without a target, and the crowd does not steer such an
            // agent: without these three copies the raw crowd would stand still and look cheap.
            r->targetState = ag->targetState;
            r->targetRef = ag->targetRef;
            dtVcopy(r->targetPos, ag->targetPos);
        }
    }
    ~RawCrowd() { dtFreeCrowd(crowd); }

    void RequestAll(const glm::vec3& target) {
        dtPolyRef ref = 0;
        float pos[3];
        // One search serves all agents. If no polygon lies within the half extents, ref stays 0
        // and requestMoveTarget refuses it, so the agents keep their former target.
        query->findNearestPoly(&target.x, crowd->getQueryHalfExtents(), crowd->getFilter(0), &ref, pos);
        for (int i = 0; i < crowd->getAgentCount(); ++i)
            if (crowd->getAgent(i)->active) crowd->requestMoveTarget(i, ref, pos);
    }
};

void BM_AgentsThroughNavMeshAgent(benchmark::State& state) {
    World w(false);
    // Times the whole runtime frame, not just the crowd update inside it.
    for (auto _ : state) w.rt.Frame(kDt);
}
BENCHMARK(BM_AgentsThroughNavMeshAgent)->Iterations(kFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_AgentsRawCrowd(benchmark::State& state) {
    World w(false);  // only for the mesh and the agents' settings; never stepped
    RawCrowd raw(w);
    for (auto _ : state) raw.crowd->update(kDt, nullptr);
}
BENCHMARK(BM_AgentsRawCrowd)->Iterations(kFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// Every agent is given the moving target's position every frame.
void BM_ChaseThroughNavMeshAgent(benchmark::State& state) {
    World w(true);
    for (auto _ : state) {
        // Advanced before the frame, so the first target is TargetAt(1), as in the raw chase.
        ++w.frame;
        w.rt.Frame(kDt);
    }
}
BENCHMARK(BM_ChaseThroughNavMeshAgent)->Iterations(kFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The bare crowd's own way of following a moving target: a new move request every frame.
void BM_ChaseRawCrowd(benchmark::State& state) {
    // Built without chasers, since RequestAll does their work. The copied agents start out bound
    // for kGoal, and the first request replaces that before any update.
    World w(false);
    RawCrowd raw(w);
    int frame = 0;
    for (auto _ : state) {
        raw.RequestAll(TargetAt(++frame));
        raw.crowd->update(kDt, nullptr);
    }
}
BENCHMARK(BM_ChaseRawCrowd)->Iterations(kFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

void PrintNavRatios(const bench::RatioReporter& reporter) {
    // The benchmark library builds this ending from Iterations, Repetitions and the median it
    // reports. A lookup is by exact name, so a changed count above must be changed here too.
    const std::string suffix = "/iterations:600/repeats:3_median";
    reporter.PrintRatio("300 agents through NavMeshAgent vs raw dtCrowd::update",
                        "BM_AgentsThroughNavMeshAgent" + suffix, "BM_AgentsRawCrowd" + suffix, 1.3);
    const double chase = reporter.Ns("BM_ChaseThroughNavMeshAgent" + suffix);
    const double rawChase = reporter.Ns("BM_ChaseRawCrowd" + suffix);
    // Both times must be above zero, which also keeps the division valid; otherwise the line is
    // left out. This ratio is printed without a target.
    if (chase > 0 && rawChase > 0)
        std::printf("%-60s %.2fx\n", "  chasing a moving target (raw: a move request every frame)",
                    chase / rawChase);
}
