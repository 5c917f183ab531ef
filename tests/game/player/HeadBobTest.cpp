/*
 * Steps a head-bob component at a fixed 1/60 s and checks the joint's local position against a
 * sine worked out in the test. HeadBobScene ties the bob on the head to a child joint. RunFrames
 * moves the phase on and writes the joint, then the tests read the joint or GetTimer back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Core.h"
#include "game/player/HeadBob.h"

using CodeBase::Player::HeadBob;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kTurn = 2.0 * std::numbers::pi;

// Members initialise in declaration order, and joint and bob are both made from head, so head has
// to stay above them.
struct HeadBobScene {
    engine::Runtime rt;
    engine::GameObject* head = engine::GameObject::Create("Head");
    engine::GameObject* joint = engine::GameObject::Create("Joint", head->transform());
    HeadBob* bob = head->AddComponent<HeadBob>();
    HeadBobScene() { bob->joint = joint; }
    glm::vec3 Joint() const { return joint->transform()->localPosition(); }
};

TEST(HeadBob, TheDefaultsSwingBetweenTheAmountsAboutTheParentsOrigin) {
    HeadBobScene scene;
    const glm::vec3 amount(0.15f, 0.05f, 0.0f);
    // At a speed of 10 the phase moves 1/6 radian a frame, so 600 frames cover 100 radians.
    const float step = kDt * 10.0f;
    glm::vec3 low(0.0f), high(0.0f);
    int upCrossings = 0;
    float lastY = 0.0f;
    for (int frame = 1; frame <= 600; ++frame) {  // ten seconds, some sixteen swings
        scene.rt.RunFrames(1, kDt);
        const float phase = static_cast<float>(frame) * step;
        const glm::vec3 p = scene.Joint();
        EXPECT_NEAR(p.x, std::sin(phase) * amount.x, 1e-4f);
        EXPECT_NEAR(p.y, std::sin(phase) * amount.y, 1e-4f);
        EXPECT_EQ(p.z, 0.0f);
        low = glm::min(low, p);
        high = glm::max(high, p);
        // Needing a value below zero first keeps the start at 0 from counting as a crossing.
        if (lastY < 0.0f && p.y >= 0.0f) ++upCrossings;
        lastY = p.y;
    }
    EXPECT_NEAR(high.x, 0.15f, 1e-3f);
    EXPECT_NEAR(low.x, -0.15f, 1e-3f);
    EXPECT_NEAR(high.y, 0.05f, 1e-3f);
    EXPECT_NEAR(low.y, -0.05f, 1e-3f);
    // A period of 2 pi / 10 s: ten seconds hold 15.9 of them.
    EXPECT_EQ(upCrossings, 15);
}

// The phase is folded into one turn, so a swing that has run for hours is as fine as the first:
// here a fast swing runs the phase through some three hundred thousand radians.
TEST(HeadBob, ThePhaseStaysWithinATurnOverLongPlay) {
    HeadBobScene scene;
    scene.bob->bobSpeed = 10000.0f;
    scene.bob->jointOriginalPos = {0.0f, 1.6f, 0.0f};
    // About 166.7 radians a frame, more than 26 whole turns, so each frame has to fold.
    const float step = kDt * 10000.0f;
    long double total = 0.0L;
    for (int frame = 0; frame < 2000; ++frame) {
        scene.rt.RunFrames(1, kDt);
        total += step;
        const float phase = scene.bob->GetTimer();
        ASSERT_GE(phase, 0.0f);
        ASSERT_LT(phase, static_cast<float>(kTurn));
        const float want = static_cast<float>(std::fmod(total, static_cast<long double>(kTurn)));
        // The remainder takes off whole turns, so a phase just above 0 still matches an expected
        // value just under 2 pi.
        ASSERT_NEAR(std::remainder(phase - want, kTurn), 0.0, 1e-3) << "frame " << frame;
        ASSERT_NEAR(scene.Joint().y, 1.6f + std::sin(phase) * 0.05f, 1e-6f);
    }
}

TEST(HeadBob, AJointThatIsGoneIsSkipped) {
    HeadBobScene scene;
    // This second bob never gets a joint; its timer must run on all the same.
    HeadBob* unset = scene.head->AddComponent<HeadBob>();
    scene.rt.RunFrames(3, kDt);
    engine::Object::Destroy(scene.joint);
    scene.rt.RunFrames(3, kDt);
    // Six frames of 1/6 radian make 1: the three frames after the joint is destroyed count too.
    EXPECT_NEAR(scene.bob->GetTimer(), 6 * kDt * 10.0f, 1e-5f);
    EXPECT_NEAR(unset->GetTimer(), 6 * kDt * 10.0f, 1e-5f);
}

}  // namespace
