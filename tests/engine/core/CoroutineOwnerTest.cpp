#include <gtest/gtest.h>

#include <type_traits>

#include "Recorder.h"

using namespace engine;

namespace {

// The language's rule for a coroutine's promise: made from the coroutine's parameters (its object
// first, for a member) when that is possible, otherwise by default. Neither: it does not compile.
template <class Promise, class... Params>
constexpr bool kCompiles = std::is_constructible_v<Promise, Params...> || std::is_default_constructible_v<Promise>;

struct Owner : Component {};
struct Plain {};

template <class Coroutine>
constexpr bool OwnerRuleHolds() {
    using P = typename Coroutine::promise_type;
    auto captureless = [] {};
    int n = 0;
    auto capturing = [&n] { ++n; };
    auto capturingThis = [owner = static_cast<Owner*>(nullptr)] { (void)owner; };
    // Owned: a component's member (its object first, const or not), or a component first.
    static_assert(kCompiles<P, Owner&>);
    static_assert(kCompiles<P, const Owner&>);
    static_assert(kCompiles<P, Owner&, int&, float&>);
    static_assert(kCompiles<P, Component&, int&>);
    static_assert(kCompiles<P, Owner*&>);
    // Not owned: nothing first, a plain class's member or a plain first parameter, a lambda's
    // closure whatever it captures, a component that is not first.
    static_assert(!kCompiles<P>);
    static_assert(!kCompiles<P, Plain&>);
    static_assert(!kCompiles<P, Plain&, Owner&>);
    static_assert(!kCompiles<P, int&, Owner&>);
    static_assert(!kCompiles<P, decltype(captureless)&>);
    static_assert(!kCompiles<P, decltype(captureless)&, Owner&>);
    static_assert(!kCompiles<P, decltype(capturing)&>);
    static_assert(!kCompiles<P, decltype(capturingThis)&>);
    return true;
}
static_assert(OwnerRuleHolds<Routine>());
static_assert(OwnerRuleHolds<Task>());

struct Ticker : Component {
    int ticks = 0;
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

// A free routine and a free task, owned through their first parameter.
Routine TickFor(Ticker& owner, int* ticks) {
    for (;;) {
        ++*ticks;
        ++owner.ticks;
        co_await NextFrame();
    }
}
Routine TickForPointer(Ticker* owner) {
    for (;;) {
        ++owner->ticks;
        co_await NextFrame();
    }
}
Task CountAfter(Ticker* owner, float seconds) {
    co_await Delay(seconds);
    ++owner->ticks;
}

}  // namespace

TEST(CoroutineOwners, ARoutineStartedOnARunnerEndsWithItsOwner) {
    struct Case {
        const char* name;
        bool viaFreeFunction;
    };
    for (Case c : {Case{"member routine", false}, Case{"free routine", true}}) {
        Runtime rt;
        auto* runner = GameObject::Create("runner")->AddComponent<Component>();
        auto* owner = GameObject::Create("owner")->AddComponent<Ticker>();
        int ticks = 0;
        runner->StartCoroutine(c.viaFreeFunction ? TickFor(*owner, &ticks) : owner->Tick());
        rt.RunFrames(2);
        EXPECT_EQ(owner->ticks, 3) << c.name;
        Object::Destroy(owner->gameObject());
        rt.RunFrames(3);  // under ASan, a resumed routine would read the freed owner
        EXPECT_EQ(rt.routineCount(), 0) << c.name;
        if (c.viaFreeFunction) {
            EXPECT_EQ(ticks, 4) << c.name;  // once more in the frame whose end destroys the owner
        }
    }
}

TEST(CoroutineOwners, TheRunnerStillEndsARoutineItRuns) {
    Runtime rt;
    auto* runner = GameObject::Create("runner")->AddComponent<Component>();
    auto* owner = GameObject::Create("owner")->AddComponent<Ticker>();
    runner->StartCoroutine(owner->Tick());
    runner->gameObject()->SetActive(false);
    rt.RunFrames(2);
    EXPECT_EQ(owner->ticks, 1);
    EXPECT_EQ(rt.routineCount(), 0);
}

TEST(CoroutineOwners, ANullOwnerIsRefusedWithAnError) {
    Runtime rt;
    LogCapture log;
    auto* runner = GameObject::Create("runner")->AddComponent<Ticker>();
    EXPECT_FALSE(runner->StartCoroutine(TickForPointer(nullptr)));
    EXPECT_EQ(rt.routineCount(), 0);
    EXPECT_TRUE(log.ContainsError("A routine was started without a living owner"));

    CountAfter(nullptr, 0.0f);  // would dereference null at once if its body ran
    EXPECT_TRUE(log.ContainsError("A task was started without a living owner"));
    EXPECT_EQ(rt.pendingDelayCount(), 0);
    EXPECT_EQ(runner->ticks, 0);
}

TEST(CoroutineOwners, AFreeTaskIsDroppedOnceItsOwnerIsDestroyed) {
    Runtime rt;
    auto* kept = GameObject::Create("kept")->AddComponent<Ticker>();
    auto* gone = GameObject::Create("gone")->AddComponent<Ticker>();
    CountAfter(kept, 0.1f);
    CountAfter(gone, 0.1f);
    EXPECT_EQ(rt.pendingDelayCount(), 2);
    Object::Destroy(gone->gameObject());
    rt.RunFrames(10, 0.02f);  // under ASan, a resumed task would write to the freed owner
    EXPECT_EQ(kept->ticks, 1);
    EXPECT_EQ(rt.pendingDelayCount(), 0);
}
