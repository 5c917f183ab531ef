/*
 * Checks the values that drive an animator's transitions: their defaults, typed access, refusal of
 * bad names, types and numbers, and how triggers are used up. Animators are built from a small
 * controller, written and read through the setters and getters, and stepped where a transition has
 * to look at the values. Mistakes are counted with a LogCapture, because each is to be reported
 * once and not on every call.
 */
#include <cmath>
#include <limits>

#include "AnimFixture.h"

using namespace engine;
using namespace animtest;

namespace {

class AnimatorParameterTest : public AnimWorld {
protected:
    // The one state has no transitions, so no condition reads a parameter and a trigger that is
    // set here stays set however many steps run.
    std::shared_ptr<const AnimatorController> Params() {
        return AnimatorController::Builder("Params")
            .Bool("IsMove", true)
            .Int("WeaponID", 3)
            .Float("Blend", 0.5f)
            .Trigger("Shoot")
            .State("Idle", nullptr)
            .Build();
    }
};

}  // namespace

TEST_F(AnimatorParameterTest, StartAtTheirDefaultsAndKeepWhatIsSet) {
    Animator* a = MakeAnimator(Params());
    EXPECT_TRUE(a->GetBool("IsMove"));
    EXPECT_EQ(a->GetInteger("WeaponID"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("Blend"), 0.5f);
    // A trigger has no getter of its own in these tests; GetBool reads whether it is pending.
    EXPECT_FALSE(a->GetBool("Shoot"));

    a->SetBool("IsMove", false);
    a->SetInteger("WeaponID", -7);
    a->SetFloat("Blend", 2.25f);
    a->SetTrigger("Shoot");
    Frames(3);  // nothing uses them: they stay
    EXPECT_FALSE(a->GetBool("IsMove"));
    EXPECT_EQ(a->GetInteger("WeaponID"), -7);
    EXPECT_FLOAT_EQ(a->GetFloat("Blend"), 2.25f);
    EXPECT_TRUE(a->GetBool("Shoot"));
    a->ResetTrigger("Shoot");
    EXPECT_FALSE(a->GetBool("Shoot"));
}

TEST_F(AnimatorParameterTest, AnUnknownNameOrTypeLogsOncePerNameAndChangesNothing) {
    auto controller = Params();
    Animator* a = MakeAnimator(controller, "a");
    Animator* b = MakeAnimator(controller, "b");
    LogCapture log;
    // Both animators share one controller, and the log remembers names per controller. Eight
    // writes and two reads with unknown names therefore give two errors, one for "Typo" and one
    // for "Other".
    for (Animator* x : {a, b}) {
        x->SetBool("Typo", true);
        x->SetBool("Typo", true);
        x->SetTrigger("Typo");
        EXPECT_FALSE(x->GetBool("Typo"));
        x->SetInteger("Other", 1);
    }
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.ContainsError("\"Typo\" does not exist"));
    EXPECT_TRUE(log.ContainsError("\"Other\" does not exist"));

    log.Clear();
    // Three parameters are used with the wrong type, giving three errors. The second wrong write
    // to "IsMove" adds none, although a correct write came in between.
    a->SetInteger("IsMove", 0);     // a bool
    a->SetBool("Shoot", true);      // a trigger: only SetTrigger sets it
    a->SetFloat("WeaponID", 1.0f);  // an int
    a->SetBool("IsMove", false);    // the right type still works
    a->SetInteger("IsMove", 5);     // the same mistake is not logged again
    EXPECT_EQ(log.ErrorCount(), 3);
    EXPECT_TRUE(log.ContainsError("\"IsMove\" of \"Params\" is a bool, not an int"));
    EXPECT_FALSE(a->GetBool("IsMove"));
    EXPECT_FALSE(a->GetBool("Shoot"));
    EXPECT_EQ(a->GetInteger("WeaponID"), 3);

    log.Clear();
    // NaN and infinity are both refused, so the default 0.5 remains, and the two refusals count as
    // one error for the name.
    a->SetFloat("Blend", std::numeric_limits<float>::quiet_NaN());
    a->SetFloat("Blend", std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_FLOAT_EQ(a->GetFloat("Blend"), 0.5f);
}

TEST_F(AnimatorParameterTest, WithoutAControllerNothingIsSetAndItSaysSoOnce) {
    // Without a controller, setters, getters, state queries and steps all have to be harmless, and
    // together they log a single error.
    Animator* a = MakeAnimator(nullptr);
    LogCapture log;
    a->SetBool("IsMove", true);
    a->SetTrigger("Shoot");
    EXPECT_FALSE(a->GetBool("IsMove"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "");
    Frames(2);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("has no controller"));
}

TEST_F(AnimatorParameterTest, ATriggerWaitsUntilATransitionUsesItAndOnlyItsOwnAreUsedUp) {
    // Both conditions belong to the one transition and must hold together. "Ready" starts false,
    // so "Go" alone cannot trigger the move.
    auto c = AnimatorController::Builder("Triggers")
                 .Trigger("Go")
                 .Trigger("Other")
                 .Bool("Ready")
                 .State("A", nullptr)
                 .State("B", nullptr)
                 .Transition("A", "B")
                 .When("Go")
                 .When("Ready")
                 .Build();
    Animator* a = MakeAnimator(c);
    a->SetTrigger("Go");
    a->SetTrigger("Other");
    Frames(4);
    EXPECT_EQ(State(a), "A");  // "Ready" is false: the trigger waits
    EXPECT_TRUE(a->GetBool("Go"));
    a->SetBool("Ready", true);
    // The transition clears "Go" because it is one of its conditions. "Other" stays set, as no
    // condition of this transition names it.
    Frames(1);
    EXPECT_EQ(State(a), "B");
    EXPECT_FALSE(a->GetBool("Go"));
    EXPECT_TRUE(a->GetBool("Other"));
}

TEST_F(AnimatorParameterTest, ANewControllerStartsOverWithItsOwnParameters) {
    Animator* a = MakeAnimator(Params());
    a->SetInteger("WeaponID", 9);
    Frames(1);
    a->controller = AnimatorController::Builder("Other").Int("WeaponID", 1).State("Rest", nullptr).Build();
    // The new controller's default is readable right after the assignment, before a step has run,
    // and the old value 9 is not carried over though name and type match.
    EXPECT_EQ(a->GetInteger("WeaponID"), 1);
    Frames(1);
    EXPECT_EQ(State(a), "Rest");
    EXPECT_EQ(a->GetInteger("WeaponID"), 1);
}
