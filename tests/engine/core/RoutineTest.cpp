/*
 * Checks when routines, tasks and named invokes resume, and what ends them early. Test components
 * write a line or bump a counter as they are resumed, often with the frame number, and the tests
 * run a set number of frames and compare. A routine's first step runs inside StartCoroutine, so a
 * per-frame count is one higher than the frames run since. Waits for seconds and invokes follow
 * scaled time, while a task's Delay follows unscaled time.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

namespace {
struct Runner : Component {
    std::vector<std::string> log;
    Routine Frames() {
        log.push_back("step0@" + std::to_string(Time::frameCount));
        co_await NextFrame();
        log.push_back("step1@" + std::to_string(Time::frameCount));
        co_await NextFrame();
        log.push_back("step2@" + std::to_string(Time::frameCount));
    }
    Routine Seconds(float s) {
        co_await WaitForSeconds(s);
        log.push_back("woke@" + std::to_string(Time::frameCount));
    }
    Routine EndFrame() {
        co_await EndOfFrame();
        log.push_back("eof@" + std::to_string(Time::frameCount));
    }
    Routine Until(const int* a, const int* b) {
        co_await WaitUntil([a] { return *a > 0; });
        log.push_back("a@" + std::to_string(Time::frameCount));
        co_await WaitUntil([b] { return *b > 0; });  // a second condition replaces the first
        log.push_back("b@" + std::to_string(Time::frameCount));
        co_await WaitUntil({});  // no condition: the next frame
        log.push_back("none@" + std::to_string(Time::frameCount));
    }
    Routine Forever() {
        for (;;) {
            // Counted before the wait, so the call to StartCoroutine already gives one tick.
            ++ticks;
            co_await NextFrame();
        }
    }
    int ticks = 0;
};
}  // namespace

TEST(Routines, FirstStepRunsInsideStartCoroutineThenOncePerFrame) {
    Runtime rt;
    auto* r = GameObject::Create("g")->AddComponent<Runner>();
    rt.Frame(0.016f);  // frame 1
    r->StartCoroutine(r->Frames());
    EXPECT_EQ(r->log, (std::vector<std::string>{"step0@1"}));
    rt.RunFrames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"step0@1", "step1@2", "step2@3"}));
    EXPECT_EQ(rt.routineCount(), 0);
}

TEST(Routines, EndOfFrameResumesInTheSameFrame) {
    Runtime rt;
    auto* r = GameObject::Create("g")->AddComponent<Runner>();
    rt.Frame(0.016f);
    r->StartCoroutine(r->EndFrame());
    // The first step stopped at the wait without writing; the line comes at the end of frame 2,
    // the next one to run.
    EXPECT_TRUE(r->log.empty());
    rt.Frame(0.016f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"eof@2"}));
}

TEST(Routines, WaitForSecondsCountsScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        bool woke;
    };
    // At 0.02 s a frame, 49 frames make 0.98 s and 50 make 1 s; at half speed 99 make 0.99 s and
    // 100 make 1 s. Each pair sits on either side of the wake, and a frozen clock never gets
    // there.
    for (Case c : {Case{1.0f, 49, false}, Case{1.0f, 50, true}, Case{0.5f, 99, false}, Case{0.5f, 100, true},
                   Case{0.0f, 500, false}}) {
        Runtime rt;
        auto* r = GameObject::Create("g")->AddComponent<Runner>();
        Time::timeScale = c.timeScale;
        r->StartCoroutine(r->Seconds(1.0f));
        rt.RunFrames(c.frames, 0.02f);
        EXPECT_EQ(!r->log.empty(), c.woke) << "scale " << c.timeScale << " frames " << c.frames;
    }
}

TEST(Routines, WaitUntilChecksOncePerFrameFromTheNextOn) {
    Runtime rt;
    auto* r = GameObject::Create("g")->AddComponent<Runner>();
    int a = 1, b = 0;  // a already holds: still not before the next frame
    rt.Frame(0.016f);
    r->StartCoroutine(r->Until(&a, &b));
    EXPECT_TRUE(r->log.empty());
    rt.RunFrames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"a@2"}));
    b = 1;
    rt.RunFrames(2);
    // b is first checked in frame 3, fails there and in frame 4, and holds in frame 5; the empty
    // condition then takes one more frame.
    EXPECT_EQ(r->log, (std::vector<std::string>{"a@2", "b@5", "none@6"}));
    EXPECT_EQ(rt.routineCount(), 0);
}

TEST(Routines, EndWithTheirObjectButNotWithADisabledComponent) {
    Runtime rt;
    auto* g = GameObject::Create("g");
    auto* r = g->AddComponent<Runner>();
    r->StartCoroutine(r->Forever());
    rt.RunFrames(2);
    EXPECT_EQ(r->ticks, 3);
    r->SetEnabled(false);
    rt.RunFrames(2);
    // Disabling the component alone changes nothing: 3 + 2 = 5.
    EXPECT_EQ(r->ticks, 5);
    g->SetActive(false);
    rt.RunFrames(2);
    EXPECT_EQ(r->ticks, 5);
    EXPECT_EQ(rt.routineCount(), 0);
    g->SetActive(true);  // deactivation ended them for good
    rt.RunFrames(2);
    EXPECT_EQ(r->ticks, 5);
}

TEST(Routines, ParentDeactivationAndDestroyEndThem) {
    Runtime rt;
    auto* parent = GameObject::Create("p");
    auto* r = GameObject::Create("c", parent->transform())->AddComponent<Runner>();
    r->StartCoroutine(r->Forever());
    parent->SetActive(false);
    rt.RunFrames(2);
    // Only the tick from the start: the child was deactivated through its parent before a frame
    // ran.
    EXPECT_EQ(r->ticks, 1);

    auto* g = GameObject::Create("g");
    auto* r2 = g->AddComponent<Runner>();
    r2->StartCoroutine(r2->Forever());
    Object::Destroy(g);
    rt.RunFrames(3);
    EXPECT_EQ(rt.routineCount(), 0);
}

TEST(Routines, StopAllAndStopOne) {
    Runtime rt;
    auto* r = GameObject::Create("g")->AddComponent<Runner>();
    Coroutine a = r->StartCoroutine(r->Forever());
    r->StartCoroutine(r->Forever());
    rt.Frame(0.016f);
    // Two routines with two ticks each, the first tick of each being made at the start.
    EXPECT_EQ(r->ticks, 4);
    r->StopCoroutine(a);
    rt.Frame(0.016f);
    EXPECT_EQ(r->ticks, 5);
    r->StopAllCoroutines();
    rt.Frame(0.016f);
    EXPECT_EQ(r->ticks, 5);
}

TEST(Routines, StartOnAnInactiveObjectIsRefused) {
    Runtime rt;
    LogCapture log;
    auto* g = GameObject::Create("g");
    auto* r = g->AddComponent<Runner>();
    g->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine(r->Forever()));
    // Refused before its first step, not stopped after it.
    EXPECT_EQ(r->ticks, 0);
    EXPECT_TRUE(log.ContainsError("inactive"));
}

namespace {
struct Waiter : Component {
    std::vector<std::string> log;
    Task WaitOnce(CancellationToken token) {
        // The result is true when the time ran out and false when the token was cancelled.
        bool done = co_await Delay(1.0f, token);
        log.push_back(done ? "done" : "cancelled");
    }
};
}  // namespace

TEST(Tasks, DelayCompletesInUnscaledTimeOrEndsEarlyWhenCancelled) {
    Runtime rt;
    auto* w = GameObject::Create("g")->AddComponent<Waiter>();
    Time::timeScale = 0.0f;  // pausing does not hold real-time delays
    w->WaitOnce({});
    rt.RunFrames(49, 0.02f);
    EXPECT_TRUE(w->log.empty());
    rt.RunFrames(1, 0.02f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"done"}));

    CancellationTokenSource cts;
    w->WaitOnce(cts.Token());
    rt.RunFrames(5, 0.02f);
    // Cancelled after 0.1 s of the 1 s; by the end of the next frame the task has resumed with
    // false.
    cts.Cancel();
    rt.Frame(0.02f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"done", "cancelled"}));
}

TEST(Tasks, EndSilentlyWhenTheirComponentIsDestroyed) {
    Runtime rt;
    auto* g = GameObject::Create("g");
    auto* w = g->AddComponent<Waiter>();
    w->WaitOnce({});
    Object::Destroy(g);
    // 80 frames make 1.6 s, well past the delay, so a wait that was still held would have come
    // due. The component is gone by then, so the test reads the runtime's count rather than its
    // log.
    rt.RunFrames(80, 0.02f);
    EXPECT_EQ(rt.pendingDelayCount(), 0);
}

namespace {
struct Invoker : Component {
    int resets = 0;
    // Invoke takes a name, so the name must be registered first; Awake does it while AddComponent
    // runs.
    void Awake() override { RegisterMethod("ResetThrow", [this] { ++resets; }); }
};
}  // namespace

TEST(Invoke, CallsTheNamedMethodAfterScaledSeconds) {
    Runtime rt;
    LogCapture log;
    auto* c = GameObject::Create("g")->AddComponent<Invoker>();
    c->Invoke("ResetThrow", 0.5f);
    EXPECT_TRUE(c->IsInvoking("ResetThrow"));
    rt.RunFrames(24, 0.02f);
    EXPECT_EQ(c->resets, 0);
    rt.RunFrames(1, 0.02f);
    EXPECT_EQ(c->resets, 1);
    c->Invoke("ResetThrow", 0.1f);
    c->CancelInvoke("ResetThrow");
    rt.RunFrames(10, 0.02f);
    EXPECT_EQ(c->resets, 1);
    c->Invoke("Missing", 0.1f);
    // An unregistered name is reported by the call itself, without waiting for the 0.1 s.
    EXPECT_TRUE(log.ContainsError("Missing"));
}
