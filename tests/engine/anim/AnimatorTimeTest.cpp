/*
 * Checks how fast an animator's clip time advances and when it stands still: speed factors, game
 * time against unscaled time, inactive objects, disabled animators and the place of the animator
 * step in an application frame. The clips move x at one unit per second of clip time, so a
 * position can be read directly as elapsed time. The fixture's tests advance with Frames at 0.125
 * s a step, while the last test builds its own Runtime to check the real system order.
 */
#include <limits>

#include "AnimFixture.h"
#include "engine/app/Application.h"

using namespace engine;
using namespace animtest;
using Lines = std::vector<std::string>;

namespace {

class AnimatorTimeTest : public AnimWorld {
protected:
    // x follows the clip time: 0 to 2 over 2 s.
    std::shared_ptr<const AnimatorController> Slider(float stateSpeed = 1.0f) {
        // The slide covers 2 units in 2 s, so normalized time is half of x.
        return AnimatorController::Builder("Slider")
            .State("Slide", Slide("Slide", 2.0f, 2.0f))
            .Speed(stateSpeed)
            .Build();
    }
    static float X(const Animator* a) { return a->transform()->localPosition().x; }
};

// Remembers, in LateUpdate, where its object stood: before the animators of that frame ran.
class PoseWatcher : public Component {
public:
    // The start value lies outside the 0 to 1 that the clip drives, so it shows if LateUpdate
    // never ran.
    float seen = -1.0f;
    void LateUpdate() override { seen = transform()->localPosition().x; }
};

}  // namespace

TEST_F(AnimatorTimeTest, SpeedScalesPlaybackAndAnythingButAPositiveNumberHoldsIt) {
    struct Case {
        float speed;
        float stateSpeed;
        float x;  // after 0.5 s
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The two speeds multiply: 2 times 0.5 over 0.5 s gives x = 0.5. Zero, negative and NaN speeds
    // hold the clip at its start instead of running it backwards or spoiling the position.
    for (const Case& c : {Case{0.0f, 1.0f, 0.0f}, Case{1.0f, 1.0f, 0.5f}, Case{2.0f, 1.0f, 1.0f},
                          Case{2.0f, 0.5f, 0.5f}, Case{-1.0f, 1.0f, 0.0f}, Case{nan, 1.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", state speed " << c.stateSpeed);
        Animator* a = MakeAnimator(Slider(c.stateSpeed));
        // Moves the object away from the clip's start. A held animator still writes its pose, so x
        // must come back as 0 and not stay at 9.
        a->transform()->SetLocalPosition({9, 0, 0});
        a->speed = c.speed;
        Frames(4);
        EXPECT_FLOAT_EQ(X(a), c.x);
        EXPECT_FLOAT_EQ(Normalized(a), c.x / 2.0f);
        Runtime::Current().DestroyImmediate(a->gameObject());
    }
}

TEST_F(AnimatorTimeTest, GameTimeStopsWithThePauseAndUnscaledTimeDoesNot) {
    struct Case {
        AnimatorUpdateMode mode;
        float timeScale;
        float x;  // after four frames of 0.125 s
    };
    // Four steps at half scale give 4 * 0.125 * 0.5 = 0.25 in normal mode; unscaled mode gives 0.5
    // even at scale 0.
    for (const Case& c :
         {Case{AnimatorUpdateMode::Normal, 0.0f, 0.0f}, Case{AnimatorUpdateMode::Normal, 0.5f, 0.25f},
          Case{AnimatorUpdateMode::UnscaledTime, 0.0f, 0.5f},
          Case{AnimatorUpdateMode::UnscaledTime, 0.5f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "unscaled " << (c.mode == AnimatorUpdateMode::UnscaledTime)
                                        << ", scale " << c.timeScale);
        Time::timeScale = c.timeScale;
        Animator* a = MakeAnimator(Slider());
        a->updateMode = c.mode;
        Frames(4);
        EXPECT_FLOAT_EQ(X(a), c.x);
        Runtime::Current().DestroyImmediate(a->gameObject());
    }
    // The scale is global and the last case leaves it at 0.5.
    Time::timeScale = 1.0f;
}

TEST_F(AnimatorTimeTest, NothingRunsOnAnInactiveObject) {
    auto clip = AnimationClip::Builder("Slide", 2.0f)
                    .Position("", {{0, {0, 0, 0}}, {2, {2, 0, 0}}})
                    .Event(0.0f, "Begin")
                    .Build();
    auto c = AnimatorController::Builder("Slider").State("Slide", clip).Build();
    Lines got;
    GameObject* parent = GameObject::Create("parent");
    Animator* underInactive = MakeAnimator(c, "child", parent->transform());
    underInactive->gameObject()->AddComponent<EventSink>(&got, "child", Lines{"Begin"});
    Animator* inactive = MakeAnimator(c, "self");
    inactive->gameObject()->AddComponent<EventSink>(&got, "self", Lines{"Begin"});
    // The two animators are inactive in different ways, one by its own flag and one through its
    // parent, and both have to be left out of the step.
    inactive->gameObject()->SetActive(false);
    parent->SetActive(false);
    // A position the clip never produces, so a single write by either animator would show.
    for (Animator* a : {underInactive, inactive}) a->transform()->SetLocalPosition({5, 0, 0});
    Frames(4);
    for (Animator* a : {underInactive, inactive}) {
        EXPECT_FLOAT_EQ(X(a), 5.0f);
        EXPECT_FLOAT_EQ(Normalized(a), 0.0f);
    }
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(system->animatorCount(), 0);

    parent->SetActive(true);
    // Entering the state fires the event at 0 and the same step then advances to 0.125. The frame
    // count is 5 because the four idle frames counted too, and the object that is still inactive
    // adds no entry.
    Frames(1);
    EXPECT_FLOAT_EQ(X(underInactive), 0.125f);
    EXPECT_EQ(got, (Lines{"child:Begin@5"}));
}

TEST_F(AnimatorTimeTest, ADisabledAnimatorResumesWhereItStopped) {
    Animator* a = MakeAnimator(Slider());
    Frames(2);
    // Disabling keeps the clip time: x goes from 0.25 to 0.375 across the gap. Deactivating the
    // object, in the next test, resets it.
    a->SetEnabled(false);
    Frames(4);
    EXPECT_FLOAT_EQ(X(a), 0.25f);
    EXPECT_FLOAT_EQ(Normalized(a), 0.125f);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(X(a), 0.375f);
}

TEST_F(AnimatorTimeTest, ADeactivatedObjectStartsOverInTheDefaultState) {
    auto c = AnimatorController::Builder("Weapon")
                 .Int("WeaponID", 1)
                 .Bool("IsRun")
                 .Trigger("Shoot")
                 .State("Idle", Slide("Idle", 2.0f, 2.0f))
                 .State("Shoot", nullptr)
                 .Transition("Idle", "Shoot")
                 .When("Shoot")
                 .Build();
    Animator* a = MakeAnimator(c);
    a->SetBool("IsRun", true);
    Frames(2);
    a->SetTrigger("Shoot");
    Frames(1);
    ASSERT_EQ(State(a), "Shoot");

    // The reset happens here and not on reactivation: "IsRun" falls back to its default, while the
    // 4 written afterwards survives. If activation did the reset, that write would be lost.
    a->gameObject()->SetActive(false);
    a->SetInteger("WeaponID", 4);  // written while away: kept
    a->gameObject()->SetActive(true);
    // The default state is already reported before a step has run.
    EXPECT_EQ(State(a), "Idle");
    EXPECT_FLOAT_EQ(Normalized(a), 0.0f);
    EXPECT_EQ(a->GetInteger("WeaponID"), 4);
    EXPECT_FALSE(a->GetBool("IsRun"));
    Frames(1);
    EXPECT_FLOAT_EQ(X(a), 0.125f);
}

TEST(AnimatorInApplication, TheApplicationStepsAnimatorsAfterLateUpdate) {
    Log::SetConsoleEnabled(false);
    {
        Runtime rt;
        Application::InstallSystems(rt, true);
        ASSERT_NE(AnimatorSystem::Find(), nullptr);
        auto* g = GameObject::Create("actor");
        auto* watcher = g->AddComponent<PoseWatcher>();
        auto* a = g->AddComponent<Animator>();
        a->controller =
            AnimatorController::Builder("Slider")
                .State("Slide",
                       AnimationClip::Builder("Slide", 1.0f).Position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}))
                .Build();
        // Step 2 leaves x at 0.25, but the watcher saw 0.125, the pose from step 1. Were animators
        // stepped before LateUpdate, it would have seen 0.25.
        rt.RunFrames(2, 0.125f);
        EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 0.25f);
        EXPECT_FLOAT_EQ(watcher->seen, 0.125f);
    }
    Log::SetConsoleEnabled(true);
}
