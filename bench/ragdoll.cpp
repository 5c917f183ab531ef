// A hundred zombies of the real templates killed in one frame (a grenade in a crowd): what their
// ragdolls cost, the death frame that makes them, and each frame of their fall until they go.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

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

// Each frame of the fall, from the first step after the deaths to the ragdolls' removal 3.5 s on:
// the mean covers joining, falling, the pile-up and rest.
void BM_HundredRagdollsFrame(benchmark::State& state) {
    auto crowd = std::make_unique<Crowd>();
    crowd->KillAll();
    crowd->rt.Frame(kFrame);
    if (crowd->world->bodyCount() != kZombies * 17) {
        state.SkipWithError("not 17 bodies per ragdoll");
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

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);  // every bone copied is a log line
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-60s %.2f ms\n", "Frame of 100 deaths (100 ragdolls made and posed)",
                reporter.Ns("BM_HundredDeathsFrame/iterations:5") / 1e6);
    std::printf("%-60s %.2f ms\n", "One frame of 100 falling ragdolls (1,700 bodies, 1,600 joints)",
                reporter.Ns("BM_HundredRagdollsFrame/iterations:348") / 1e6);
    benchmark::Shutdown();
    return 0;
}
