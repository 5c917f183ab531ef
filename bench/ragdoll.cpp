// A hundred zombies of the real templates killed in one frame (a grenade in a crowd): what their
// ragdolls cost, the death frame that makes them, and each frame of their fall until they go.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "content/enemies/EnemyContent.h"
#include "content/templates/Templates.h"
#include "engine/core/Core.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/GameStatics.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyRagdoll.h"

namespace {

using engine::GameObject;

constexpr int kZombies = 100;
constexpr float kFrame = 0.02f;  // one fixed step a frame

struct Crowd {
    engine::Runtime rt;
    engine::PhysicsWorld* world = rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
    std::vector<CodeBase::Enemy::EnemyHealth*> zombies;

    Crowd() {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Resources::SetRoot(SB_ASSET_DIR);
        auto* nav = rt.AddSystem(std::make_unique<engine::NavigationSystem>());
        nav->SetGeometrySource(nullptr);
        CodeBase::Infrastructure::GameLayers::Register();
        content::RegisterZombieTemplates();

        auto* ground = GameObject::Create("Ground");
        ground->SetLayer(CodeBase::Infrastructure::GameLayers::Ground);
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({80.0f, 1.0f, 80.0f});
        engine::NavMeshGeometry floor;
        floor.AddQuad({-40.0f, 0.0f, -40.0f}, {40.0f, 0.0f, 40.0f});
        nav->Build(floor);

        // A crowd 1.2 m apart, all twelve types, turned every way: they fall onto each other.
        for (int i = 0; i < kZombies; ++i) {
            const auto type = static_cast<CodeBase::Enemy::ZombieType>(i % 12);
            const glm::vec3 at{(i % 10) * 1.2f - 5.4f, 0.0f, (i / 10) * 1.2f - 5.4f};
            GameObject* z = engine::Object::Instantiate(engine::Template(content::enemies::ZombiePath(type)), at,
                                                        engine::Transform::FromEuler({0.0f, i * 37.0f, 0.0f}));
            z->transform()->SetLocalScale(glm::vec3(0.6f + 0.2f * static_cast<float>(i % 5) / 4.0f));
            zombies.push_back(z->GetComponent<CodeBase::Enemy::EnemyHealth>());
        }
        rt.RunFrames(10, kFrame);  // started, animated
    }
    ~Crowd() { CodeBase::Infrastructure::GameStatics::Reset(); }

    // Ten neighbours in a row: what one grenade in the crowd takes.
    void KillRow(int row) {
        for (int i = row * 10; i < row * 10 + 10; ++i) zombies[i]->TakeDamage(1.0e6f);
    }
    void KillAll() {
        for (auto* z : zombies) z->TakeDamage(1.0e6f);
        zombies.clear();
    }
    int Ragdolls() const { return static_cast<int>(rt.FindObjectsOfType<CodeBase::Enemy::EnemyRagdoll>().size()); }
};

// The frame of the deaths: a hundred ragdolls made and posed, the zombies removed.
void BM_HundredDeathsFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>();
        state.ResumeTiming();
        crowd->KillAll();
        crowd->rt.Frame(kFrame);
        state.PauseTiming();
        if (crowd->Ragdolls() != kZombies) state.SkipWithError("not a ragdoll per zombie");
        crowd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HundredDeathsFrame)->Iterations(5);

int g_fallBodies = 0;
int g_fallJoints = 0;

// Each frame of the fall, from the first step after the deaths to the ragdolls' removal 3.5 s on:
// the mean covers joining, falling, the pile-up and rest.
void BM_HundredRagdollsFrame(benchmark::State& state) {
    auto crowd = std::make_unique<Crowd>();
    crowd->KillAll();
    crowd->rt.Frame(kFrame);
    g_fallBodies = crowd->world->bodyCount();
    g_fallJoints = crowd->world->jointCount();
    if (g_fallBodies < kZombies * 11) {
        state.SkipWithError("not a ragdoll per zombie");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        crowd->rt.Frame(kFrame);
        if (++frames % 174 == 0) {
            state.PauseTiming();
            crowd.reset();  // one runtime at a time
            crowd = std::make_unique<Crowd>();
            crowd->KillAll();
            crowd->rt.Frame(kFrame);
            state.ResumeTiming();
        }
    }
    state.counters["joints"] = crowd->world->jointCount();
}
BENCHMARK(BM_HundredRagdollsFrame)->Iterations(348);

// This thread's processor time: the machine is shared, and another program's turn is no frame of ours.
double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A second of grenades: ten of them, one every six frames, each killing ten zombies, then the
// frames until the last ragdoll is gone. Every frame is timed, so the slow frames show.
std::vector<double> g_grenadeFrameMs;

void BM_GrenadeSecond(benchmark::State& state) {
    constexpr int kGrenades = 10;
    constexpr int kFramesApart = 6;
    constexpr int kLifeFrames = static_cast<int>(CodeBase::Enemy::EnemyRagdoll::kLifetime / kFrame) + 2;
    g_grenadeFrameMs.clear();
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>();
        state.ResumeTiming();
        const int frames = (kGrenades - 1) * kFramesApart + kLifeFrames;
        for (int f = 0; f < frames; ++f) {
            const double t0 = ThreadMs();
            if (f % kFramesApart == 0 && f / kFramesApart < kGrenades) crowd->KillRow(f / kFramesApart);
            crowd->rt.Frame(kFrame);
            g_grenadeFrameMs.push_back(ThreadMs() - t0);
        }
        state.PauseTiming();
        if (crowd->Ragdolls() != 0) state.SkipWithError("ragdolls outlived their life");
        crowd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GrenadeSecond)->Iterations(4)->Unit(benchmark::kMillisecond);

// The q-th quantile of the frame times, nearest rank.
double Quantile(std::vector<double> ms, double q) {
    std::sort(ms.begin(), ms.end());
    const auto rank = static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1) + 0.5);
    return ms[std::min(rank, ms.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);  // every bone copied is a log line
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    auto printMs = [&](const char* label, const char* name) {
        const double ns = reporter.Ns(name);
        if (ns <= 0) std::printf("%-64s n/a\n", label);
        else std::printf("%-64s %.2f ms\n", label, ns / 1e6);
    };
    printMs("Frame of 100 deaths (100 ragdolls made and posed)", "BM_HundredDeathsFrame/iterations:5");
    char falling[96];
    std::snprintf(falling, sizeof falling, "One frame of 100 falling ragdolls (%d bodies, %d joints)", g_fallBodies,
                  g_fallJoints);
    printMs(falling, "BM_HundredRagdollsFrame/iterations:348");
    constexpr double kTargetMs = 16.7;
    const char* grenades = "100 deaths by 10 grenades over 1 s, until the ragdolls go";
    if (g_grenadeFrameMs.empty() || reporter.Ns("BM_GrenadeSecond/iterations:4") <= 0) {
        std::printf("%-64s n/a\n", grenades);
    } else {
        const double p99 = Quantile(g_grenadeFrameMs, 0.99);
        std::printf("%-64s median %.2f ms, p99 %.2f ms, max %.2f ms (target p99 <= %.1f ms) %s\n", grenades,
                    Quantile(g_grenadeFrameMs, 0.5), p99, Quantile(g_grenadeFrameMs, 1.0), kTargetMs,
                    p99 <= kTargetMs ? "ok" : "OVER");
    }
    benchmark::Shutdown();
    return 0;
}
