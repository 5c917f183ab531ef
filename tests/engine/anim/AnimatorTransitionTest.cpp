/*
 * Checks when an animator leaves a state and what the pose looks like while it does. Controllers
 * are put together with the builder, where conditions, exit times and durations apply to the
 * transition opened last, and speed and tags to the state added last. Tests then set parameters,
 * step 0.125 s at a time and read the current and next state. A transition without a duration is a
 * cut that enters its target at time 0, while one with a duration fades and makes the target
 * current only when the fade is over.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "AnimFixture.h"

using namespace engine;
using namespace animtest;

namespace {

class AnimatorTransitionTest : public AnimWorld {};

using Condition = std::function<void(AnimatorController::Builder&)>;
using Setter = std::function<void(Animator&)>;

}  // namespace

TEST_F(AnimatorTransitionTest, ConditionsOnEachKindOfParameter) {
    struct Case {
        const char* what;
        Condition condition;
        Setter set;
        bool taken;
    };
    // Greater and less are strict, so each has a case with the equal value that must not pass. The
    // float limit 0.5 has an exact binary form, which makes that comparison reliable. The last
    // case sets only one of two conditions, and both are needed.
    const Case cases[] = {
        {"bool true", [](auto& b) { b.When("Flag"); }, [](Animator& a) { a.SetBool("Flag", true); }, true},
        {"bool true, unset", [](auto& b) { b.When("Flag"); }, [](Animator&) {}, false},
        {"bool false", [](auto& b) { b.WhenNot("Flag"); }, [](Animator&) {}, true},
        {"bool false, set", [](auto& b) { b.WhenNot("Flag"); }, [](Animator& a) { a.SetBool("Flag", true); },
         false},
        {"int greater", [](auto& b) { b.Greater("Count", 2); }, [](Animator& a) { a.SetInteger("Count", 3); },
         true},
        {"int greater, equal", [](auto& b) { b.Greater("Count", 2); },
         [](Animator& a) { a.SetInteger("Count", 2); }, false},
        {"int less", [](auto& b) { b.Less("Count", 2); }, [](Animator& a) { a.SetInteger("Count", 1); },
         true},
        {"int less, equal", [](auto& b) { b.Less("Count", 2); },
         [](Animator& a) { a.SetInteger("Count", 2); }, false},
        {"int equals", [](auto& b) { b.Equals("Count", 2); }, [](Animator& a) { a.SetInteger("Count", 2); },
         true},
        {"int equals, other", [](auto& b) { b.Equals("Count", 2); },
         [](Animator& a) { a.SetInteger("Count", 3); }, false},
        {"int not equal", [](auto& b) { b.NotEqual("Count", 2); },
         [](Animator& a) { a.SetInteger("Count", -2); }, true},
        {"int not equal, same", [](auto& b) { b.NotEqual("Count", 2); },
         [](Animator& a) { a.SetInteger("Count", 2); }, false},
        {"float greater", [](auto& b) { b.Greater("Amount", 0.5); },
         [](Animator& a) { a.SetFloat("Amount", 0.6f); }, true},
        {"float greater, equal", [](auto& b) { b.Greater("Amount", 0.5); },
         [](Animator& a) { a.SetFloat("Amount", 0.5f); }, false},
        {"float less", [](auto& b) { b.Less("Amount", 0.5); },
         [](Animator& a) { a.SetFloat("Amount", 0.4f); }, true},
        {"float less, equal", [](auto& b) { b.Less("Amount", 0.5); },
         [](Animator& a) { a.SetFloat("Amount", 0.5f); }, false},
        {"trigger", [](auto& b) { b.When("Fire"); }, [](Animator& a) { a.SetTrigger("Fire"); }, true},
        {"trigger, unset", [](auto& b) { b.When("Fire"); }, [](Animator&) {}, false},
        {"all of them", [](auto& b) { b.When("Flag").Equals("Count", 1); },
         [](Animator& a) { a.SetInteger("Count", 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorController::Builder b("Conditions");
        b.Bool("Flag").Int("Count").Float("Amount").Trigger("Fire").State("A", nullptr).State("B", nullptr);
        b.Transition("A", "B");
        c.condition(b);
        Animator* a = MakeAnimator(b.Build());
        c.set(*a);
        Frames(1);
        EXPECT_EQ(State(a), c.taken ? "B" : "A");
        // Checked only when the transition was taken; a trigger that was not used is allowed to
        // stay set.
        EXPECT_FALSE(a->GetBool("Fire") && c.taken);  // a trigger that was used is used up
        Object::Destroy(a->gameObject());
    }
}

TEST_F(AnimatorTransitionTest, ExitTimeOnAClipThatPlaysOnce) {
    // The transition to "Walk" is declared before the one to "Idle", which matters when both are
    // open in the same step.
    auto c = AnimatorController::Builder("Once")
                 .Bool("Go")
                 .State("Attack", Slide("Attack", 1.0f, 1.0f))
                 .State("Idle", nullptr)
                 .State("Walk", nullptr)
                 .Transition("Attack", "Walk")
                 .ExitTime(0.5f)
                 .When("Go")
                 .Transition("Attack", "Idle")
                 .ExitTime(1.0f)
                 .Build();
    Animator* a = MakeAnimator(c);
    // Seven steps reach 0.875, past the exit time 0.5, but "Go" is still false.
    Frames(7);
    EXPECT_EQ(State(a), "Attack");
    EXPECT_FLOAT_EQ(Normalized(a), 0.875f);
    // Past the exit time the condition still counts.
    a->SetBool("Go", true);
    // This step reaches 1.0, where the exit to "Idle" opens as well. "Walk" wins because it was
    // declared first.
    Frames(1);
    EXPECT_EQ(State(a), "Walk");

    // A second animator on the same controller has its own parameters, so "Go" is false for it and
    // only the exit at 1.0 can be taken.
    Animator* b = MakeAnimator(c, "b");
    Frames(7);
    EXPECT_EQ(State(b), "Attack");
    Frames(1);
    EXPECT_EQ(State(b), "Idle");  // at its end
}

TEST_F(AnimatorTransitionTest, ExitTimeBelowOneOnALoopIsMetOnceEachLoop) {
    auto c = AnimatorController::Builder("Loop")
                 .Bool("Go")
                 .State("Walk", Slide("Walk", 1.0f, 1.0f, true))
                 .State("Stop", nullptr)
                 .Transition("Walk", "Stop")
                 .ExitTime(0.5f)
                 .When("Go")
                 .Build();
    Animator* a = MakeAnimator(c);
    Frames(5);  // 0.625: just past the exit point
    a->SetBool("Go", true);
    // "Go" is true all through these steps, yet being past 0.5 within a loop is not enough: the
    // step has to reach the exit point itself. On a clip that plays once, the same condition is
    // accepted late.
    Frames(6);  // 1.375: the next one is at 1.5
    EXPECT_EQ(State(a), "Walk");
    Frames(1);
    EXPECT_EQ(State(a), "Stop");
}

TEST_F(AnimatorTransitionTest, ExitTimeZeroOnALoopIsMetAsItStarts) {
    auto c = AnimatorController::Builder("Loop")
                 .State("Walk", Slide("Walk", 1.0f, 1.0f, true))
                 .State("Stop", nullptr)
                 .Transition("Walk", "Stop")
                 .ExitTime(0.0f)
                 .Build();
    Animator* a = MakeAnimator(c);
    // The first step runs from 0 to 0.125. An exit at 0 has to count as met there, although time
    // never passes it from below.
    Frames(1);
    EXPECT_EQ(State(a), "Stop");
}

TEST_F(AnimatorTransitionTest, OneTransitionPerFrame) {
    // Neither transition has a condition or an exit time, so each is open as soon as its source
    // state is current. Only the limit of one per step keeps "B" visible for a frame.
    auto c = AnimatorController::Builder("Chain")
                 .State("A", nullptr)
                 .State("B", nullptr)
                 .State("C", nullptr)
                 .Transition("A", "B")
                 .Transition("B", "C")
                 .Build();
    Animator* a = MakeAnimator(c);
    EXPECT_EQ(State(a), "A");
    Frames(1);
    EXPECT_EQ(State(a), "B");
    Frames(1);
    EXPECT_EQ(State(a), "C");
}

TEST_F(AnimatorTransitionTest, AnyStateComesFirstAndDoesNotReenterUnlessAllowed) {
    // Two any-state transitions lead to "Hit" and only the second may re-enter it. "Idle" also has
    // its own transition on the same trigger, which would win if a state's own transitions were
    // checked first.
    auto c = AnimatorController::Builder("Any")
                 .Trigger("Hit")
                 .Trigger("Again")
                 .State("Idle", Slide("Idle", 1.0f, 0.0f, true))
                 .State("Hit", Slide("Hit", 1.0f, 1.0f))
                 .State("Other", nullptr)
                 .Transition("Idle", "Other")
                 .When("Hit")
                 .FromAnyState("Hit")
                 .When("Hit")
                 .FromAnyState("Hit")
                 .When("Again")
                 .CanTransitionToSelf()
                 .Build();
    Animator* a = MakeAnimator(c);
    a->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(State(a), "Hit");  // not "Other": any state is checked first
    // The step that entered "Hit" left it at time 0, so three more steps make 0.375.
    Frames(3);
    EXPECT_FLOAT_EQ(Normalized(a), 0.375f);

    // Not back into itself: it plays on, and the trigger waits.
    a->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(State(a), "Hit");
    EXPECT_FLOAT_EQ(Normalized(a), 0.5f);
    EXPECT_TRUE(a->GetBool("Hit"));

    // The transition that may re-enter starts it over.
    a->SetTrigger("Again");
    Frames(1);
    EXPECT_EQ(State(a), "Hit");
    EXPECT_FLOAT_EQ(Normalized(a), 0.0f);
    EXPECT_FALSE(a->GetBool("Again"));
}

TEST_F(AnimatorTransitionTest, ACrossFadeBlendsLinearlyAndKeepsWhatOnlyOneSideDrives) {
    // Each clip drives a different child with a single key, so its value is constant and any
    // change in x comes from the fade alone.
    auto left = AnimationClip::Builder("Left", 1.0f).Loop().Position("L", {{0, {4, 0, 0}}}).Build();
    auto right = AnimationClip::Builder("Right", 1.0f).Loop().Position("R", {{0, {8, 0, 0}}}).Build();
    auto c = AnimatorController::Builder("Fade")
                 .Trigger("Go")
                 .Trigger("Back")
                 .State("Left", left)
                 .State("Right", right)
                 .Transition("Left", "Right")
                 .When("Go")
                 .Duration(0.5f)
                 .FromAnyState("Left")
                 .When("Back")
                 .Build();
    Animator* a = MakeAnimator(c);
    Transform* l = Child(a, "L")->transform();
    Transform* r = Child(a, "R")->transform();
    Frames(1);
    EXPECT_FLOAT_EQ(l->localPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(r->localPosition().x, 0.0f);

    a->SetTrigger("Go");
    // The fade's first step has weight 0, so R has not moved and "Left" is still the current
    // state.
    Frames(1);  // the fade starts from where things are
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Left");
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Right");
    EXPECT_FLOAT_EQ(r->localPosition().x, 0.0f);
    a->SetTrigger("Back");  // not looked at while the fade runs
    // The fade of 0.5 s takes four steps, which raise the weight by 0.25 each and move R from 0
    // towards 8 by 2 at a time. L stays at 4 because "Right" does not drive it; it must not drift
    // to zero as "Left" fades out.
    for (float expected : {2.0f, 4.0f, 6.0f, 8.0f}) {
        Frames(1);
        EXPECT_FLOAT_EQ(r->localPosition().x, expected);
        EXPECT_FLOAT_EQ(l->localPosition().x, 4.0f);
    }
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Right");
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "");
    // The trigger set during the fade was not lost. It is used in the next step, now that the fade
    // is over.
    EXPECT_TRUE(a->GetBool("Back"));
    Frames(1);
    EXPECT_EQ(State(a), "Left");  // a cut
    // "Left" has no track for R, so R keeps the last value written to it.
    EXPECT_FLOAT_EQ(r->localPosition().x, 8.0f);
}

TEST_F(AnimatorTransitionTest, ACrossFadeOfRotationsTurnsTheShortWay) {
    auto a0 = AnimationClip::Builder("A", 1.0f).Loop().Rotation("", {{0, {0, 10, 0}}}).Build();
    auto a1 = AnimationClip::Builder("B", 1.0f).Loop().Rotation("", {{0, {0, 350, 0}}}).Build();
    auto c = AnimatorController::Builder("Turn")
                 .Trigger("Go")
                 .State("A", a0)
                 .State("B", a1)
                 .Transition("A", "B")
                 .When("Go")
                 .Duration(0.25f)
                 .Build();
    Animator* a = MakeAnimator(c);
    Frames(1);
    a->SetTrigger("Go");
    // The first step starts the fade at weight 0 and the second brings 0.125 of 0.25 s, which is
    // half.
    Frames(2);  // halfway
    // Halfway from 10 to 350 degrees is 0 by the short way and 180 by the long way.
    const glm::quat expected = Transform::FromEuler({0, 0, 0});
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. A turn the long way would give a value near 0.
    EXPECT_NEAR(std::abs(glm::dot(a->transform()->localRotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(AnimatorTransitionTest, TagsNamesAndTheDefaultState) {
    // "Shoot" is added first, so the test would start there if DefaultState did not override the
    // order.
    auto c = AnimatorController::Builder("Weapon")
                 .Trigger("Reload")
                 .State("Shoot", nullptr)
                 .State("Idle", Slide("Idle", 2.0f, 0.0f, true))
                 .Tag("Ready")
                 .State("Reload", Slide("Reload", 1.0f, 0.0f))
                 .Tag("Reload")
                 .Speed(2.0f)
                 .DefaultState("Idle")
                 .FromAnyState("Reload")
                 .When("Reload")
                 .Transition("Reload", "Idle")
                 .ExitTime(1.0f)
                 .Build();
    Animator* a = MakeAnimator(c);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsTag("Ready"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);

    // Four steps are 0.5 s of a 2 s clip, which gives 0.25.
    Frames(4);
    EXPECT_FLOAT_EQ(Normalized(a), 0.25f);
    a->SetTrigger("Reload");
    Frames(1);
    // The info is a copy taken at the time of the call, so it has to be fetched again after the
    // state has changed.
    info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsTag("Reload"));
    EXPECT_FALSE(info.IsTag("Ready"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.speed, 2.0f);
    Frames(4);  // 1 s of the clip at twice the speed
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    LogCapture log;
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).name, "");
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(1).IsTag(""));
    EXPECT_TRUE(log.ContainsError("layer 1 does not exist"));
}

TEST_F(AnimatorTransitionTest, PlayCutsToAState) {
    auto c = AnimatorController::Builder("Play")
                 .State("A", Slide("A", 1.0f, 1.0f, true))
                 .State("B", Slide("B", 2.0f, 2.0f))
                 .Build();
    Animator* a = MakeAnimator(c);
    Frames(2);
    // The second argument is normalized: 0.5 of the 2 s clip is 1 s. Play takes effect at once,
    // without waiting for a step, and the next step then advances x from 1.0 to 1.125.
    a->Play("B", 0.5f);
    EXPECT_EQ(State(a), "B");
    EXPECT_FLOAT_EQ(Normalized(a), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 1.125f);

    LogCapture log;
    // An unknown state leaves the current one playing, and asking twice logs once.
    a->Play("Nowhere");
    a->Play("Nowhere");
    EXPECT_EQ(State(a), "B");
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(AnimatorTransitionTest, TheBuilderDropsWhatItCannotResolve) {
    LogCapture log;
    // There are eight mistakes and eight errors: a repeated parameter, a repeated state, an
    // unknown default, an unknown target, an unknown parameter, a wrong type, a negative duration
    // and an infinite limit. The unknown default falls back to the first state.
    auto c = AnimatorController::Builder("Broken")
                 .Bool("Flag")
                 .Int("Count")
                 .Bool("Flag")
                 .State("A", nullptr)
                 .State("A", nullptr)
                 .State("B", nullptr)
                 .DefaultState("Missing")
                 .Transition("A", "Nowhere")
                 .Transition("A", "B")
                 .When("NoSuchParameter")
                 .Transition("A", "B")
                 .Equals("Flag", 1)  // a bool cannot equal a number
                 .Transition("A", "B")
                 .Duration(-1.0f)
                 .Transition("A", "B")
                 .Greater("Count", std::numeric_limits<double>::infinity())
                 .Build();
    EXPECT_EQ(c->parameters().size(), 2u);
    EXPECT_EQ(c->states().size(), 2u);
    EXPECT_EQ(c->defaultState(), 0);
    // A transition with a bad part is dropped whole. If only the bad condition went, "A" to "B"
    // would be left unconditional and taken at once, which the run below would show.
    EXPECT_TRUE(c->transitions().empty());
    EXPECT_EQ(log.ErrorCount(), 8);
    EXPECT_TRUE(log.ContainsError("\"Nowhere\" names a state that does not exist"));

    Animator* a = MakeAnimator(c);
    Frames(2);
    EXPECT_EQ(State(a), "A");
}
