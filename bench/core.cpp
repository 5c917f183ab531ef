// Per-frame cost of the core against plain C++ doing the same work.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {
// Spread as 1,000 objects with 10 components each where game objects carry them. The labels in
// main() spell the number out and must change with it.
constexpr int kComponents = 10000;

// The update is as small as it can be, so the measured time is nearly all the cost of reaching it.
struct Counter : Component {
    int n = 0;
    void Update() override { ++n; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
// A virtual table pointer and an int, padded to 16 bytes on a 64-bit build, which is the size
// main() quotes.
struct PlainCounter : PlainBase {
    int n = 0;
    void Update() override { ++n; }
};

void BM_FrameDispatch(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Runtime rt;
    for (int i = 0; i < kComponents / 10; ++i) {
        auto* g = GameObject::Create("g");
        for (int k = 0; k < 10; ++k) g->AddComponent<Counter>();
    }
    // One untimed frame first, so that whatever the runtime does once for new components stays out
    // of the figures.
    rt.Frame(0.016f);
    for (auto _ : state) rt.Frame(0.016f);
}
BENCHMARK(BM_FrameDispatch);

// The same components called by a plain loop: what the frame adds is the dispatch itself.
void BM_VirtualLoop(benchmark::State& state) {
    // No frame is ever run on it: the components are made the same way as in BM_FrameDispatch, but
    // the loop below calls them directly.
    Runtime rt;
    std::vector<Component*> objs;
    for (int i = 0; i < kComponents / 10; ++i) {
        auto* g = GameObject::Create("g");
        for (int k = 0; k < 10; ++k) objs.push_back(g->AddComponent<Counter>());
    }
    for (auto _ : state) {
        for (Component* o : objs) o->Update();
        // Makes the compiler assume memory is read here, so it has to store the counters on each
        // pass and cannot fold several passes into one.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VirtualLoop);

// Small objects packed by the allocator, for scale: the cost of touching bigger components.
void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objs;
    for (int i = 0; i < kComponents; ++i) objs.push_back(std::make_unique<PlainCounter>());
    for (auto _ : state) {
        for (auto& o : objs) o->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainVirtualLoop);

struct Waiter : Component {
    int n = 0;
    // Never finishes: it counts once, suspends, and is resumed in a later frame, so the number of
    // live routines stays constant while the frames are timed.
    Routine Loop() {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }
};

void BM_RoutinesNextFrame(benchmark::State& state) {
    Runtime rt;
    auto* g = GameObject::Create("g");
    for (int i = 0; i < kComponents; ++i) {
        auto* w = g->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
    }
    for (auto _ : state) rt.Frame(0.016f);
    // Shown beside the time as a check: anything below 10,000 would mean that some routines were
    // not running.
    state.counters["routines"] = rt.routineCount();
}
BENCHMARK(BM_RoutinesNextFrame);

void BM_InstantiateDestroy20(benchmark::State& state) {
    Runtime rt;
    Template::Register("Bench/Twenty", [](GameObject& root) {
        Transform* parent = root.transform();
        for (int i = 0; i < 19; ++i) {
            // Every fourth part hangs from the root and the ones between hang from the part
            // before. Parts 0, 4, 8, 12 and 16 start chains, four of 4 parts and a last one of 3:
            // 19 parts, 20 objects with the root.
            auto* g = GameObject::Create("part", i % 4 == 0 ? root.transform() : parent);
            g->AddComponent<Counter>();
            parent = g->transform();
        }
    });
    for (auto _ : state) {
        GameObject* g = Object::Instantiate(Template("Bench/Twenty"));
        Object::Destroy(g);
        // The frame is inside the timed loop, as the label in main() says; BM_EmptyFrame shows
        // what a frame costs with no objects.
        rt.Frame(0.016f);
    }
}
BENCHMARK(BM_InstantiateDestroy20);

void BM_EmptyFrame(benchmark::State& state) {
    Runtime rt;
    for (auto _ : state) rt.Frame(0.016f);
}
BENCHMARK(BM_EmptyFrame);

void BM_EventRaise8(benchmark::State& state) {
    Event<int> e;
    int sum = 0;
    // Each raise adds 8 to the sum. BM_FunctionVector8 stores the same lambda in a plain vector,
    // so the ratio compares only the ways of calling it.
    for (int i = 0; i < 8; ++i) e.Subscribe([&sum](int v) { sum += v; });
    for (auto _ : state) {
        e.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EventRaise8);

void BM_FunctionVector8(benchmark::State& state) {
    std::vector<std::function<void(int)>> fs;
    int sum = 0;
    for (int i = 0; i < 8; ++i) fs.push_back([&sum](int v) { sum += v; });
    for (auto _ : state) {
        for (auto& f : fs) f(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FunctionVector8);
// A crowd of zombies walking: a looping clip swinging four limbs, an idle state beside it.
void BM_Animators1000(benchmark::State& state) {
    Runtime rt;
    rt.AddSystem(std::make_unique<AnimatorSystem>());
    const glm::vec3 back{-30, 0, 0}, front{30, 0, 0};
    // Keys at 0, 0.5 and 1 second. Without flip the limb goes -30, 30, -30 degrees, with it 30,
    // -30, 30. First and last key are equal, so the loop has no jump.
    auto swing = [&](bool flip) -> std::vector<AnimationClip::Key<glm::vec3>> {
        return {{0, flip ? front : back}, {0.5f, flip ? back : front}, {1, flip ? front : back}};
    };
    // Each arm swings with the opposite leg. The paths are relative to the animator's object and
    // have to match the hierarchy built below: arms under Body, legs directly under the zombie.
    auto walk = AnimationClip::Builder("Walk", 1.0f)
                    .Loop()
                    .Rotation("Body/ArmL", swing(false))
                    .Rotation("Body/ArmR", swing(true))
                    .Rotation("LegL", swing(true))
                    .Rotation("LegR", swing(false))
                    .Build();
    auto idle = AnimationClip::Builder("Idle", 2.0f)
                    .Loop()
                    .Position("Body", {{0, {0, 1, 0}}, {1, {0, 1.05f, 0}}, {2, {0, 1, 0}}})
                    .Build();
    // IsMove starts as true and nothing here changes it, so each animator leaves Idle for Walk by
    // itself and stays there.
    auto controller = AnimatorController::Builder("Zombie")
                          .Bool("IsMove", true)
                          .Trigger("Attack")
                          .State("Idle", idle)
                          .State("Walk", walk)
                          .Transition("Idle", "Walk")
                          .When("IsMove")
                          .Duration(0.1f)
                          .Transition("Walk", "Idle")
                          .WhenNot("IsMove")
                          .Duration(0.1f)
                          .Build();
    for (int i = 0; i < 1000; ++i) {
        auto* zombie = GameObject::Create("Zombie");
        auto* body = GameObject::Create("Body", zombie->transform());
        GameObject::Create("Head", body->transform());
        GameObject::Create("ArmL", body->transform());
        GameObject::Create("ArmR", body->transform());
        GameObject::Create("LegL", zombie->transform());
        GameObject::Create("LegR", zombie->transform());
        auto* a = zombie->AddComponent<Animator>();
        // All thousand animators share one controller, and through it the two clips; only their
        // speeds differ, from 0.8 to just under 1.2.
        a->controller = controller;
        a->speed = 0.8f + 0.0004f * static_cast<float>(i);  // out of step, as in a crowd
    }
    // 30 frames of 0.016 s make 0.48 s, well over the 0.1 s fade, so only the walk is timed.
    rt.RunFrames(30, 0.016f);  // past the fade into the walk
    for (auto _ : state) rt.Frame(0.016f);
}
BENCHMARK(BM_Animators1000);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // Both sides of a ratio come from this same run. If a filter leaves one out, PrintRatio()
    // prints n/a. A target of 1.5 lets the frame take half as long again as the loop.
    reporter.PrintRatio("Update dispatch, 10,000 components vs virtual loop", "BM_FrameDispatch", "BM_VirtualLoop", 1.5);
    reporter.PrintRatio("  (same, vs 16-byte plain objects)", "BM_FrameDispatch", "BM_PlainVirtualLoop", 0);
    reporter.PrintTime("10,000 routines on NextFrame, one frame", "BM_RoutinesNextFrame", 2000.0);
    reporter.PrintTime("Instantiate + destroy of a 20-object template (incl. a frame)", "BM_InstantiateDestroy20",
                       20.0);
    reporter.PrintTime("1,000 walking animators (4 curves each), one frame", "BM_Animators1000", 500.0);
    reporter.PrintRatio("Event raise to 8 subscribers vs vector<std::function>", "BM_EventRaise8",
                        "BM_FunctionVector8", 1.5);
    benchmark::Shutdown();
    return 0;
}
