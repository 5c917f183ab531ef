/*
 * Drives animators through clips that carry events and checks which sinks hear them, in what order
 * and in which frame. A test builds a controller, hangs an EventSink on the animated object, steps
 * time with Frames and compares the shared list of calls. An entry such as "s:A@2" is the sink's
 * label, the method and the frame number, and a step lasts 0.125 s. Later tests let a handler
 * destroy, stop or redirect the animator while its events are being delivered.
 */
#include "AnimFixture.h"

using namespace engine;
using namespace animtest;
using Lines = std::vector<std::string>;

namespace {

class AnimatorEventTest : public AnimWorld {
protected:
    // One state playing `clip`, with a sink on the animator's object for `methods`.
    Animator* Playing(std::shared_ptr<const AnimationClip> clip, const Lines& methods) {
        // The single state has no transitions, so the clip plays undisturbed and the timing
        // depends only on the animator's speed.
        Animator* a =
            MakeAnimator(AnimatorController::Builder("Events").State("Play", std::move(clip)).Build());
        sink = a->gameObject()->AddComponent<EventSink>(&got, "s", methods);
        return a;
    }
    static std::shared_ptr<const AnimationClip> Swing(bool loop) {
        // The events are added out of time order on purpose: a passing test shows that delivery
        // follows their times, not the order of these calls.
        auto b = AnimationClip::Builder("Swing", 1.0f).Event(0.75f, "C").Event(0.25f, "A").Event(0.5f, "B");
        if (loop) b.Loop();
        return b.Build();
    }
    // Sinks append here through the pointer they are given, so calls from several sinks land in
    // one list in the order they happened.
    Lines got;
    EventSink* sink = nullptr;
};

}  // namespace

TEST_F(AnimatorEventTest, EachEventOnceInTimeOrderAcrossLoopsAndLongFrames) {
    struct Case {
        const char* what;
        bool loop;
        float speed;
        int frames;
        Lines expected;
    };
    // Clip time per step is 0.125 times the speed. At speed 5 the first step covers 0 to 0.625 (A,
    // B) and the second runs to 1.25, which gives C at 0.75 and then A of the next loop. At speed
    // 20 one step covers 2.5 loops, and B at exactly 2.5 is included, so an event on the end point
    // of a step belongs to that step.
    const Case cases[] = {
        {"frame by frame", true, 1.0f, 14, {"s:A@2", "s:B@4", "s:C@6", "s:A@10", "s:B@12", "s:C@14"}},
        {"a loop per frame", true, 8.0f, 2, {"s:A@1", "s:B@1", "s:C@1", "s:A@2", "s:B@2", "s:C@2"}},
        {"over a loop's end", true, 5.0f, 2, {"s:A@1", "s:B@1", "s:C@2", "s:A@2"}},
        {"two and a half loops",
         true,
         20.0f,
         1,
         {"s:A@1", "s:B@1", "s:C@1", "s:A@1", "s:B@1", "s:C@1", "s:A@1", "s:B@1"}},
        {"once, then no more", false, 4.0f, 3, {"s:A@1", "s:B@1", "s:C@2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Expected entries contain frame numbers, so the counter has to start from zero for each
        // case.
        Time::frameCount = 0;
        got.clear();
        Animator* a = Playing(Swing(c.loop), {"A", "B", "C"});
        a->speed = c.speed;
        Frames(c.frames);
        EXPECT_EQ(got, c.expected);
        // Removes this case's animator and sink at once, or they would go on writing into the list
        // during the next case.
        Runtime::Current().DestroyImmediate(a->gameObject());
    }
}

TEST_F(AnimatorEventTest, AnEventAtTheStartFiresOnEnteringTheStateAndOnEachLoop) {
    // With events at both ends of the loop, step 8 reaches 1.0 and must deliver the end of the old
    // loop before the start of the new one.
    auto loop = AnimationClip::Builder("Loop", 1.0f).Loop().Event(0.0f, "Begin").Event(1.0f, "End").Build();
    auto once = AnimationClip::Builder("Once", 1.0f).Event(0.0f, "Hit").Build();
    auto c = AnimatorController::Builder("Starts")
                 .Trigger("Go")
                 .State("Loop", loop)
                 .State("Once", once)
                 .Transition("Loop", "Once")
                 .When("Go")
                 .Build();
    Animator* a = MakeAnimator(c);
    a->gameObject()->AddComponent<EventSink>(&got, "s", Lines{"Begin", "End", "Hit"});
    Frames(8);
    EXPECT_EQ(got, (Lines{"s:Begin@1", "s:End@8", "s:Begin@8"}));
    got.clear();
    a->SetTrigger("Go");
    // Step 9 cuts to "Once" at time 0 and fires "Hit" there; the two further steps show that it is
    // not fired again.
    Frames(3);
    EXPECT_EQ(got, (Lines{"s:Hit@9"}));  // in the step that enters it
}

TEST_F(AnimatorEventTest, TheLeavingStateStillFiresItsEventsDuringACrossFade) {
    auto attack =
        AnimationClip::Builder("Attack", 1.0f).Event(0.5f, "OnAttack").Event(0.875f, "OnAttackEnded").Build();
    // The attack is entered at time 0 in step 1, so 0.5 falls in step 5. Step 6 reaches 0.625 and
    // starts the fade, whose 0.5 s end in step 10. The event at 0.875 comes in step 8, in the
    // middle of the fade.
    auto c = AnimatorController::Builder("Zombie")
                 .Trigger("Attack")
                 .State("Idle", nullptr)
                 .State("Attack", attack)
                 .FromAnyState("Attack")
                 .When("Attack")
                 .Transition("Attack", "Idle")
                 .ExitTime(0.625f)
                 .Duration(0.5f)
                 .Build();
    Animator* a = MakeAnimator(c);
    a->gameObject()->AddComponent<EventSink>(&got, "z", Lines{"OnAttack", "OnAttackEnded"});
    a->SetTrigger("Attack");
    Frames(10);
    EXPECT_EQ(got, (Lines{"z:OnAttack@5", "z:OnAttackEnded@8"}));
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorEventTest, EveryComponentOfItsOwnObjectThatRegisteredTheMethodIsCalled) {
    Animator* a = Playing(Swing(false), {"A"});
    a->gameObject()->AddComponent<EventSink>(&got, "t", Lines{"A", "B"});
    a->gameObject()->AddComponent<EventSink>(&got, "other", Lines{"Unrelated"});
    // A child's sink registers the same methods but must hear nothing: events go to components on
    // the animator's own object only.
    Child(a, "Child")->AddComponent<EventSink>(&got, "child", Lines{"A", "B"});
    LogCapture log;
    // Four steps end at 0.5, before "C" at 0.75. No sink here registers "C", so a longer run would
    // log an error and break the count below.
    Frames(4);
    EXPECT_EQ(got, (Lines{"s:A@2", "t:A@2", "t:B@4"}));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AnimatorEventTest, AnEventNobodyReceivesIsReportedOncePerController) {
    auto c = AnimatorController::Builder("Zombie").State("Swing", Swing(true)).Build();
    MakeAnimator(c, "a");
    MakeAnimator(c, "b");
    LogCapture log;
    // Twelve steps are one and a half loops, so A and B come up twice on each of the two
    // animators. The three errors are one for each method name, shared by both animators through
    // their controller.
    Frames(12);
    EXPECT_EQ(log.ErrorCount(), 3);
    EXPECT_TRUE(log.ContainsError("AnimationEvent \"A\""));
    EXPECT_TRUE(log.ContainsError("has no receiver"));
}

TEST_F(AnimatorEventTest, AHandlerMayDestroyChangeOrStopTheAnimator) {
    struct Case {
        const char* what;
        std::function<void(Animator*)> onA;
        Lines expected;  // A, B and C all fall in the first step
        bool animatorLives;
    };
    // Destroying, disabling or deactivating at once cuts off B and C, though they were due in the
    // same step. A deferred destroy, a Play or a controller swap lets the rest of the step's
    // events through.
    const Case cases[] = {
        {"destroys the object at the end of the frame",
         [](Animator* a) { Object::Destroy(a->gameObject()); },
         {"s:A@1", "s:B@1", "s:C@1"},
         false},
        {"destroys the object now",
         [](Animator* a) { Runtime::Current().DestroyImmediate(a->gameObject()); },
         {"s:A@1"},
         false},
        {"destroys the animator now",
         [](Animator* a) { Runtime::Current().DestroyImmediate(a); },
         {"s:A@1"},
         false},
        {"disables it", [](Animator* a) { a->SetEnabled(false); }, {"s:A@1"}, true},
        {"deactivates its object", [](Animator* a) { a->gameObject()->SetActive(false); }, {"s:A@1"}, true},
        {"plays another state", [](Animator* a) { a->Play("Other"); }, {"s:A@1", "s:B@1", "s:C@1"}, true},
        {"swaps its controller",
         [](Animator* a) { a->controller = AnimatorController::Builder("New").Build(); },
         {"s:A@1", "s:B@1", "s:C@1"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        got.clear();
        Time::frameCount = 0;
        auto controller =
            AnimatorController::Builder("Events").State("Play", Swing(false)).State("Other", nullptr).Build();
        Animator* a = MakeAnimator(controller);
        // The handler may destroy the animator or its object, after which the raw pointers dangle.
        // The checks after the run therefore go through these references, which turn false when
        // their target is gone.
        Ref<Animator> ref(a);
        GameObject* obj = a->gameObject();
        Ref<GameObject> objRef(obj);
        auto* s = obj->AddComponent<EventSink>(&got, "s", Lines{"A", "B", "C"});
        // The hook holds the loop's case by reference, so the object that owns it must not outlive
        // this iteration; the cleanup at the end of the loop sees to that.
        s->then = [&, a](const std::string& m) {
            if (m == "A") c.onA(a);
        };
        // One step now spans the whole 1 s clip, which puts all three events into the same step.
        a->speed = 8.0f;
        Frames(3);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(static_cast<bool>(ref), c.animatorLives);
        // Only some cases remove the object; the others, including the one that destroys just the
        // animator, leave it for this line.
        if (objRef) Runtime::Current().DestroyImmediate(objRef.get());
    }
}

TEST_F(AnimatorEventTest, AHandlerThatSetsATriggerMovesTheAnimatorOnTheNextStep) {
    // The states "A" and "B" have nothing to do with the event methods of the same names.
    auto c = AnimatorController::Builder("Chain")
                 .Trigger("Next")
                 .State("A", Swing(false))
                 .State("B", nullptr)
                 .Transition("A", "B")
                 .When("Next")
                 .Build();
    Animator* a = MakeAnimator(c);
    auto* s = a->gameObject()->AddComponent<EventSink>(&got, "s", Lines{"A", "B", "C"});
    s->then = [a](const std::string&) { a->SetTrigger("Next"); };
    // Event A at 0.25 fires in step 2 and sets the trigger, but the state is still "A" after that
    // step. Step 3 makes the cut, so event B at 0.5 is never reached.
    Frames(2);
    EXPECT_EQ(State(a), "A");
    Frames(1);
    EXPECT_EQ(State(a), "B");
    EXPECT_EQ(got, (Lines{"s:A@2"}));
}
