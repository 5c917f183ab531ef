// Ray casts through the engine's physics against Bullet's own rayTest on the same world, the cost
// of one character move, what pushing moved transforms into Bullet costs when few of many move,
// and one step of a hundred ragdolls falling.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "RatioReporter.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "physics_nav/PhysicsNav.h"

namespace {

using namespace engine;

// 1,000 bodies a wave might hold, 3 units apart so nothing touches: kinematic capsules (zombies)
// and dynamic spheres without gravity (loot). Each is its own runtime: only one may exist at a
// time, so these run before the yard below is built.
struct Crowd {
    static constexpr int kBodies = 1000;
    Runtime rt;
    PhysicsWorld* world = rt.AddSystem(std::make_unique<PhysicsWorld>());
    std::vector<Transform*> bodies;

    Crowd() {
        for (int i = 0; i < kBodies; ++i) {
            auto* g = GameObject::Create("Body");
            g->transform()->SetPosition({(i % 32) * 3.0f, 1, (i / 32) * 3.0f});
            auto* rb = g->AddComponent<Rigidbody>();
            if (i % 2 == 0) {
                g->AddComponent<CapsuleCollider>();
                rb->SetKinematic(true);
            } else {
                g->AddComponent<SphereCollider>();
                rb->SetUseGravity(false);
            }
            bodies.push_back(g->transform());
        }
        rt.RunFrames(2);
        world->SyncTransforms();
    }

    // Nudges `count` bodies spread over the crowd back and forth, then syncs.
    void MoveAndSync(int count, int iteration) {
        const float dx = iteration % 2 ? 0.01f : -0.01f;
        const int stride = kBodies / count;
        for (int i = 0; i < count; ++i) {
            Transform* t = bodies[static_cast<std::size_t>(i * stride)];
            t->SetPosition(t->position() + glm::vec3(dx, 0, 0));
        }
        world->SyncTransforms();
    }
};

void SyncMoved(benchmark::State& state, int moved) {
    Crowd crowd;
    int i = 0;
    for (auto _ : state) crowd.MoveAndSync(moved, ++i);
}
void BM_Sync1000Moved10(benchmark::State& state) {
    SyncMoved(state, 10);
}
BENCHMARK(BM_Sync1000Moved10);
void BM_Sync1000MovedAll(benchmark::State& state) {
    SyncMoved(state, Crowd::kBodies);
}
BENCHMARK(BM_Sync1000MovedAll);

// Bullet's own pass over every object of the same world, as a stepSimulation forced to update all
// bounds would make it.
void BM_BulletUpdateAabbs1000(benchmark::State& state) {
    Crowd crowd;
    btDiscreteDynamicsWorld* w = crowd.world->bulletWorld();
    w->setForceUpdateAllAabbs(true);
    for (auto _ : state) w->updateAabbs();
    w->setForceUpdateAllAabbs(false);
}
BENCHMARK(BM_BulletUpdateAabbs1000);

// 100 ragdolls of 11 bones and 10 joints (hinges at elbows and knees, ball joints elsewhere) in a
// 10 x 10 grid, dropped from a metre onto the ground; one fixed step, timed over the whole fall,
// landing and settling (the step is only timed once every body is simulated and joined).
struct RagdollPile {
    static constexpr int kRagdolls = 100;
    Runtime rt;
    PhysicsWorld* world = rt.AddSystem(std::make_unique<PhysicsWorld>());

    RagdollPile() {
        auto* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
        for (int i = 0; i < kRagdolls; ++i) Ragdoll({(i % 10) * 2.5f - 11.25f, 1.0f, (i / 10) * 2.5f - 11.25f});
        world->SyncTransforms();
    }

    static Rigidbody* Bone(GameObject* root, const glm::vec3& at, const glm::vec3& size, float mass) {
        auto* g = GameObject::Create("Bone", root->transform());
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider>()->SetSize(size);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    template <class J>
    static J* Join(Rigidbody* child, Rigidbody* parent, const glm::vec3& anchor, const glm::vec3& axis) {
        auto* j = child->gameObject()->AddComponent<J>();
        j->SetConnectedBody(parent);
        j->SetAnchor(anchor);
        j->SetAxis(axis);
        return j;
    }
    static void Limb(Rigidbody* parent, glm::vec3 at, const glm::vec3& step, const glm::vec3& size,
                     const glm::vec3& hingeAxis, GameObject* root) {
        Rigidbody* upper = Bone(root, at + step * 0.5f, size, 2);
        Join<CharacterJoint>(upper, parent, -step * 0.5f, glm::normalize(step));
        Rigidbody* lower = Bone(root, at + step * 1.5f, size * 0.9f, 1.5f);
        auto* knee = Join<HingeJoint>(lower, upper, -step * 0.5f, hingeAxis);
        knee->SetLimits(0, 130);
        knee->SetUseLimits(true);
    }
    // Lying face up along x at `base` (the hips): hips, spine, head, two arms, two legs.
    static void Ragdoll(const glm::vec3& base) {
        auto* root = GameObject::Create("Ragdoll");
        root->transform()->SetPosition(base);
        Rigidbody* hips = Bone(root, base, {0.3f, 0.2f, 0.35f}, 8);
        Rigidbody* spine = Bone(root, base + glm::vec3(0.4f, 0, 0), {0.4f, 0.2f, 0.4f}, 10);
        Join<CharacterJoint>(spine, hips, {-0.2f, 0, 0}, {1, 0, 0});
        Rigidbody* head = Bone(root, base + glm::vec3(0.8f, 0, 0), {0.22f, 0.22f, 0.22f}, 4);
        Join<CharacterJoint>(head, spine, {-0.2f, 0, 0}, {1, 0, 0});
        for (float side : {-1.0f, 1.0f}) {
            Limb(spine, base + glm::vec3(0.55f, 0, 0.3f * side), {0, 0, 0.3f * side}, {0.1f, 0.1f, 0.28f}, {0, 1, 0},
                 root);
            Limb(hips, base + glm::vec3(-0.2f, 0, 0.12f * side), {-0.42f, 0, 0}, {0.4f, 0.12f, 0.12f}, {0, 0, 1}, root);
        }
    }
};

void BM_Ragdolls100Step(benchmark::State& state) {
    auto pile = std::make_unique<RagdollPile>();
    if (pile->world->bulletWorld()->getNumConstraints() != RagdollPile::kRagdolls * 10 ||
        pile->world->bodyCount() != RagdollPile::kRagdolls * 11) {
        state.SkipWithError("ragdolls not built as meant");
        return;
    }
    int steps = 0;
    for (auto _ : state) {
        pile->world->FixedStep(0.02f);
        // A fresh pile after 3.5 s, a ragdoll's life: the mean covers falling, landing and rest.
        if (++steps % 175 == 0) {
            state.PauseTiming();
            pile.reset();  // one runtime at a time
            pile = std::make_unique<RagdollPile>();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Ragdolls100Step)->Iterations(350);  // two whole lives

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
            if (i % 3 == 0)
                g->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
            else if (i % 3 == 1)
                g->AddComponent<SphereCollider>();
            else
                g->AddComponent<CapsuleCollider>();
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
    // Reported as it stands: no budget is set for it yet.
    std::printf("%-60s %.2f ms\n", "One physics step, 100 ragdolls (1,100 bodies, 1,000 joints)",
                reporter.Ns("BM_Ragdolls100Step/iterations:350") / 1e6);
    // Ten of a thousand moved should cost about a hundredth of all of them moving.
    reporter.PrintRatio("Sync, 1,000 bodies: 10 moved vs all moved", "BM_Sync1000Moved10",
                        "BM_Sync1000MovedAll", 0.03);
    reporter.PrintRatio("  10 moved vs Bullet updateAabbs over all 1,000", "BM_Sync1000Moved10",
                        "BM_BulletUpdateAabbs1000", 0.0);
}
