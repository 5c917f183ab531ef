// Ray casts through the engine's physics against Bullet's own rayTest on the same world, and the
// cost of one character move.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "RatioReporter.h"
#include "physics_nav/PhysicsNav.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// A level-sized yard: ground, walls and 300 props of the three primitive kinds, some moving
// (kinematic zombies), plus 1,000 shots from head height in random directions.
struct Yard {
    Runtime rt;
    PhysicsWorld* world = rt.AddSystem(std::make_unique<PhysicsWorld>());
    std::vector<glm::vec3> from, to;
    CharacterController* hero = nullptr;

    Yard() {
        Random::InitState(7);
        auto box = [](const glm::vec3& p, const glm::vec3& s) {
            auto* g = GameObject::Create("Box");
            g->transform()->SetPosition(p);
            g->AddComponent<BoxCollider>()->SetSize(s);
        };
        box({0, -0.5f, 0}, {100, 1, 100});
        for (int i = 0; i < 4; ++i) {
            const float a = i * 1.5707963f;
            box({std::cos(a) * 50, 2, std::sin(a) * 50}, {i % 2 ? 100 : 1.0f, 4, i % 2 ? 1.0f : 100});
        }
        for (int i = 0; i < 300; ++i) {
            auto* g = GameObject::Create("Prop");
            g->transform()->SetPosition({Random::Range(-45.0f, 45.0f), 1, Random::Range(-45.0f, 45.0f)});
            if (i % 3 == 0) g->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
            else if (i % 3 == 1) g->AddComponent<SphereCollider>();
            else g->AddComponent<CapsuleCollider>();
        }
        for (int i = 0; i < 1000; ++i) {
            const glm::vec3 o(Random::Range(-40.0f, 40.0f), 1.6f, Random::Range(-40.0f, 40.0f));
            glm::vec3 d(Random::Range(-1.0f, 1.0f), Random::Range(-0.2f, 0.05f), Random::Range(-1.0f, 1.0f));
            d = glm::normalize(d);
            from.push_back(o);
            to.push_back(o + d * 100.0f);
        }
        auto* h = GameObject::Create("Hero");
        h->transform()->SetPosition({0, 0.05f, 0});
        hero = h->AddComponent<CharacterController>();
        hero->SetCenter({0, 1, 0});
        rt.RunFrames(2);
    }
};

Yard& TheYard() {
    static Yard yard;
    return yard;
}

void BM_EngineRaycast1000(benchmark::State& state) {
    Yard& y = TheYard();
    int hits = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < y.from.size(); ++i) {
            RaycastHit hit;
            hits += Physics::Raycast(y.from[i], y.to[i] - y.from[i], hit, 100.0f);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits / double(state.iterations());
}
BENCHMARK(BM_EngineRaycast1000);

void BM_BulletRayTest1000(benchmark::State& state) {
    Yard& y = TheYard();
    btDiscreteDynamicsWorld* w = y.world->bulletWorld();
    int hits = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < y.from.size(); ++i) {
            const btVector3 a(y.from[i].x, y.from[i].y, y.from[i].z), b(y.to[i].x, y.to[i].y, y.to[i].z);
            btCollisionWorld::ClosestRayResultCallback cb(a, b);
            w->rayTest(a, b, cb);
            hits += cb.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits / double(state.iterations());
}
BENCHMARK(BM_BulletRayTest1000);

// One walk step plus gravity, as the player does each frame, circling among the props.
void BM_CharacterMove(benchmark::State& state) {
    Yard& y = TheYard();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        benchmark::DoNotOptimize(y.hero->Move(glm::vec3(std::cos(t), -0.5f, std::sin(t)) * 0.1f));
    }
}
BENCHMARK(BM_CharacterMove);

}  // namespace

void PrintPhysicsRatios(const bench::RatioReporter& reporter) {
    reporter.PrintRatio("1,000 ray casts: Physics::Raycast vs Bullet rayTest", "BM_EngineRaycast1000",
                        "BM_BulletRayTest1000", 1.2);
    reporter.PrintTime("One CharacterController::Move", "BM_CharacterMove", 50.0);
}
