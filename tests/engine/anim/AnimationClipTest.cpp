/*
 * Checks keyframe clips at two levels. Some tests build a clip and call its sampling and time
 * functions directly; the others give it to an Animator as the only state of a controller, run
 * frames and read the result from the scene objects. A frame lasts 0.125 s, so after n frames
 * without a restart the clip has played n * 0.125 s, and the expected values follow from that.
 * Objects are found by their path below the animator, and the last test covers when that search is
 * repeated.
 */
#include <cmath>
#include <limits>

#include "AnimFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace animtest;

namespace {

class AnimationClipTest : public AnimWorld {};

// Sample returns a rotation as x, y, z, w, while the glm constructor takes w first.
glm::quat QuatOf(const glm::vec4& v) {
    return {v.w, v.x, v.y, v.z};
}

// Same rotation (either sign of the quaternion).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so 1
    // means equal. The absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, 1e-5f)
        << "euler " << Transform::ToEuler(a).x << "," << Transform::ToEuler(a).y << ","
        << Transform::ToEuler(a).z << " vs " << Transform::ToEuler(b).x << "," << Transform::ToEuler(b).y
        << "," << Transform::ToEuler(b).z;
}

}  // namespace

TEST_F(AnimationClipTest, PositionsInterpolateLinearlyAndHoldOutsideTheirKeys) {
    // Written out of order on purpose: keys are sorted.
    auto clip = AnimationClip::Builder("Bob", 3.0f)
                    .Position("", {{2.0f, {0, 0, 0}}, {0.5f, {0, 0, 0}}, {1.0f, {10, -2, 4}}})
                    .Build();
    const auto& curve = clip->curves().at(0);
    struct Case {
        float time;
        glm::vec3 expected;
    };
    // 0.75 is halfway between the keys at 0.5 and 1, giving half of (10, -2, 4); 1.5 is halfway
    // back down. 0 and 3 lie outside the keys and take the nearest one.
    for (const Case& c :
         {Case{0.0f, {0, 0, 0}}, Case{0.5f, {0, 0, 0}}, Case{0.75f, {5, -1, 2}}, Case{1.0f, {10, -2, 4}},
          Case{1.5f, {5, -1, 2}}, Case{2.0f, {0, 0, 0}}, Case{3.0f, {0, 0, 0}}}) {
        SCOPED_TRACE(c.time);
        const glm::vec4 v = AnimationClip::Sample(curve, c.time);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
    }
}

TEST_F(AnimationClipTest, EulerKeysBlendAsAnglesAndQuaternionKeysTurnTheShortWay) {
    auto clip = AnimationClip::Builder("Turn", 1.0f)
                    .Rotation("Arm", {{0, {-30, 0, 0}}, {0.5f, {30, 0, 0}}})
                    .Rotation("Spin", {{0, {0, 0, 0}}, {1, {0, 270, 0}}})
                    .RotationQuaternion("Short", {{0, Transform::FromEuler({0, 0, 0})},
                                                  {1, Transform::FromEuler({0, 270, 0})}})
                    .Rotation("Mixed", {{0, {10, 20, 30}}, {1, {30, 60, 90}}})
                    .Build();
    const auto& curves = clip->curves();
    // Curves keep the order in which they were added. 0.125 is a quarter of the way to the key at
    // 0.5, so -30 + 0.25 * 60 = -15; 0.9 is past the last key and holds 30.
    ExpectSameRotation(QuatOf(AnimationClip::Sample(curves[0], 0.125f)), Transform::FromEuler({-15, 0, 0}));
    ExpectSameRotation(QuatOf(AnimationClip::Sample(curves[0], 0.9f)), Transform::FromEuler({30, 0, 0}));
    // Three quarters of a turn as angles passes 135; as quaternions the short way is -45.
    ExpectSameRotation(QuatOf(AnimationClip::Sample(curves[1], 0.5f)), Transform::FromEuler({0, 135, 0}));
    ExpectSameRotation(QuatOf(AnimationClip::Sample(curves[2], 0.5f)), Transform::FromEuler({0, -45, 0}));
    // Angle by angle, put together in the transform's own z-x-y order.
    ExpectSameRotation(QuatOf(AnimationClip::Sample(curves[3], 0.5f)), Transform::FromEuler({20, 40, 60}));
}

TEST_F(AnimationClipTest, ClipTimeWrapsALoopAndHoldsTheEndOtherwise) {
    auto loop = AnimationClip::Builder("Loop", 2.0f).Loop().Build();
    auto once = AnimationClip::Builder("Once", 2.0f).Build();
    EXPECT_FLOAT_EQ(loop->ClipTime(0.5), 0.5f);
    // 5 s is two full rounds of 2 s plus 1 s; the clip that does not loop stops at its length
    // instead.
    EXPECT_FLOAT_EQ(loop->ClipTime(5.0), 1.0f);
    EXPECT_FLOAT_EQ(once->ClipTime(0.5), 0.5f);
    EXPECT_FLOAT_EQ(once->ClipTime(5.0), 2.0f);
}

TEST_F(AnimationClipTest, TheBuilderDropsKeysAndEventsThatAreNotNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    auto clip =
        AnimationClip::Builder("Bad", 1.0f)
            .Position(
                "", {{0, {0, 0, 0}}, {nan, {1, 1, 1}}, {0.5f, {nan, 0, 0}}, {-1, {2, 2, 2}}, {1, {4, 0, 0}}})
            .Alpha("", {{nan, 1.0f}})
            .Event(nan, "Never")
            .Event(5.0f, "AtTheEnd")
            .Build();
    // Three position keys (time not a number, value not a number, negative time), the alpha key
    // and the first event. The event at 5 s is not an error: it is moved to the clip's end at 1 s.
    EXPECT_EQ(log.ErrorCount(), 5);
    ASSERT_EQ(clip->curves().size(), 1u);  // the alpha curve had no key left
    EXPECT_EQ(clip->curves()[0].times, (std::vector<float>{0.0f, 1.0f}));
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_FLOAT_EQ(clip->events()[0].time, 1.0f);

    // A negative length becomes zero and logs one more error, the sixth.
    auto negative = AnimationClip::Builder("Negative", -2.0f).Build();
    EXPECT_EQ(negative->length(), 0.0f);
    EXPECT_EQ(log.ErrorCount(), 6);
}

TEST_F(AnimationClipTest, AnimatorWritesPositionRotationAndScaleOfChildren) {
    auto clip = AnimationClip::Builder("Walk", 1.0f)
                    .Loop()
                    .Position("Body", {{0, {0, 0, 0}}, {1, {0, 2, 0}}})
                    .Rotation("Body/ArmL", {{0, {-30, 0, 0}}, {0.5f, {30, 0, 0}}, {1, {-30, 0, 0}}})
                    .Scale("", {{0, {1, 1, 1}}, {1, {3, 3, 3}}})
                    .Build();
    // The empty path means the animator's own object, and "Body/ArmL" names a child of a child, so
    // the objects below must be nested and named to match.
    Animator* a = MakeAnimator(AnimatorController::Builder("Walker").State("Walk", clip).Build());
    GameObject* body = Child(a, "Body");
    GameObject* arm = GameObject::Create("ArmL", body->transform());
    Frames(2);  // 0.25 s
    // At a quarter of the clip, y is 0.25 * 2 = 0.5 and the scale 1 + 0.25 * 2 = 1.5, while the
    // arm is halfway from -30 to 30 and so at 0.
    EXPECT_NEAR(body->transform()->localPosition().y, 0.5f, 1e-5f);
    ExpectSameRotation(arm->transform()->localRotation(), Transform::FromEuler({0, 0, 0}));
    EXPECT_NEAR(a->transform()->localScale().x, 1.5f, 1e-5f);
    Frames(4);  // 0.75 s
    ExpectSameRotation(arm->transform()->localRotation(), Transform::FromEuler({0, 0, 0}));
    EXPECT_NEAR(body->transform()->localPosition().y, 1.5f, 1e-5f);
    Frames(3);  // 1.125 s: round again
    // The loop brings 1.125 s back to 0.125 s: y is 0.125 * 2, and the arm is a quarter of the way
    // up from -30.
    EXPECT_NEAR(body->transform()->localPosition().y, 0.25f, 1e-5f);
    ExpectSameRotation(arm->transform()->localRotation(), Transform::FromEuler({-15, 0, 0}));
}

TEST_F(AnimationClipTest, AnimatorWritesImageColourGroupAlphaAndActiveFlags) {
    auto clip = AnimationClip::Builder("Flash", 1.0f)
                    .Color("Icon", {{0, {1, 1, 1, 1}}, {1, {1, 0, 0.5f, 0}}})
                    .Alpha("", {{0, 1.0f}, {1, 0.0f}})
                    .Active("Spark", {{0, true}, {0.5f, false}, {0.75f, true}})
                    .Build();
    Animator* a = MakeAnimator(AnimatorController::Builder("Fx").State("Flash", clip).Build());
    auto* group = a->gameObject()->AddComponent<CanvasGroup>();
    auto* image = Child(a, "Icon")->AddComponent<Image>();
    GameObject* spark = Child(a, "Spark");
    Frames(2);
    // At 0.25 s green has gone a quarter of the way from 1 to 0, and blue a quarter of the way
    // from 1 to 0.5, which is 0.875.
    EXPECT_NEAR(image->color.g, 0.75f, 1e-5f);
    EXPECT_NEAR(image->color.b, 0.875f, 1e-5f);
    EXPECT_NEAR(image->color.a, 0.75f, 1e-5f);
    EXPECT_NEAR(group->alpha, 0.75f, 1e-5f);
    EXPECT_TRUE(spark->activeSelf());
    Frames(2);  // 0.5: off, with no blending of flags
    EXPECT_FALSE(spark->activeSelf());
    Frames(1);
    // At 0.625 s the key at 0.5 still rules; a flag changes only when the time reaches its next
    // key, here 0.75.
    EXPECT_FALSE(spark->activeSelf());
    Frames(1);
    EXPECT_TRUE(spark->activeSelf());
    Frames(4);  // past the end it holds the last keys
    EXPECT_NEAR(image->color.g, 0.0f, 1e-5f);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-5f);
    EXPECT_TRUE(spark->activeSelf());
}

TEST_F(AnimationClipTest, AClipThatSwitchesOffItsOwnObjectStopsItAndStartsOverLater) {
    auto clip = AnimationClip::Builder("Vanish", 1.0f)
                    .Position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}})
                    .Active("", {{0, true}, {0.5f, false}})
                    .Event(0.5f, "OnGone")
                    .Build();
    Animator* a = MakeAnimator(AnimatorController::Builder("Vanish").State("Vanish", clip).Build());
    std::vector<std::string> got;
    // Sits on the object that the clip switches off, at the very time of the event it listens for.
    a->gameObject()->AddComponent<EventSink>(&got, "fx", std::vector<std::string>{"OnGone"});
    Frames(4);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(got.empty());  // its object went off before the events of that step
    // A switched-off animator leaves the system, so nothing advances it until its object is active
    // again.
    EXPECT_EQ(system->animatorCount(), 0);
    a->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Normalized(a), 0.0f);
    Frames(1);
    // One frame from the start gives 0.125; had the clip gone on from where it stopped, x would be
    // 0.625.
    EXPECT_NEAR(a->transform()->localPosition().x, 0.125f, 1e-5f);
}

TEST_F(AnimationClipTest, TargetsAreFoundOnceAndAgainWhenTheHierarchyChanges) {
    auto clip = AnimationClip::Builder("Slide", 1.0f)
                    .Loop()
                    .Position("Arm", {{0, {0, 0, 0}}, {1, {8, 0, 0}}})
                    .Color("Arm", {{0, {0, 0, 0, 1}}, {1, {1, 1, 1, 1}}})
                    .Build();
    Animator* a = MakeAnimator(AnimatorController::Builder("Slide").State("Slide", clip).Build());
    LogCapture log;
    Frames(1);  // 0.125: nothing at "Arm" yet
    // Two curves aim at "Arm", but the missing object is reported once.
    EXPECT_EQ(log.Count("no object at \"Arm\""), 1);

    GameObject* arm = Child(a, "Arm");
    GameObject* spare = Child(a, "Spare");
    Frames(1);  // 0.25
    // The new child is picked up without a Rebind: 0.25 * 8 = 2.
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().x, 2.0f);
    auto* image = arm->AddComponent<Image>();  // a component added later is found too
    Frames(1);                                 // 0.375
    EXPECT_FLOAT_EQ(image->color.r, 0.375f);

    // A destroyed component is let go (ASan sees any write after it is gone).
    Object::Destroy(image);
    // Destruction takes effect after the first frame, so the second is the one that runs without
    // the image. The position curve on the same object goes on: 0.625 * 8 = 5.
    Frames(2);  // 0.625
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().x, 5.0f);

    // Renaming is not a change of the hierarchy: the old target stays until Rebind.
    arm->SetName("Old");
    spare->SetName("Arm");
    Frames(1);  // 0.75
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().x, 6.0f);
    EXPECT_FLOAT_EQ(spare->transform()->localPosition().x, 0.0f);
    // Looks the path up again by the current names but does not restart the clip: the next frame
    // is 0.875 s, so the new "Arm" gets 7 while the old one keeps its 6.
    a->Rebind();
    Frames(1);  // 0.875
    EXPECT_FLOAT_EQ(spare->transform()->localPosition().x, 7.0f);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().x, 6.0f);

    Object::Destroy(spare);
    Frames(2);  // 1.125: destroyed after the first of them, nothing at "Arm" in the second
    GameObject* arm3 = Child(a, "Arm");
    Frames(1);  // 1.25
    EXPECT_FLOAT_EQ(arm3->transform()->localPosition().x, 2.0f);
    // The path had no object a second time after `spare` was destroyed, and the message is still
    // not repeated.
    EXPECT_EQ(log.Count("no object at \"Arm\""), 1);
}
