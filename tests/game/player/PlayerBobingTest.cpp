#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "BobSwayRig.h"

using bobtest::BobSwayRig;
using bobtest::kDt;
using CodeBase::Player::PlayerBobing;

namespace {

// The oscillator as written: (sin(t * 2 pi / period) + 1) / 2 on the scaled game clock, worked out
// at long double precision from the clock itself.
float Factor(double t, double period) {
    const long double pi = std::numbers::pi_v<long double>;
    return static_cast<float>((std::sin(static_cast<long double>(t) * 2.0L * pi / period) + 1.0L) / 2.0L);
}

TEST(PlayerBobing, TheStickScalesTheBobAboutTheRestHeight) {
    struct Case {
        const char* name;
        glm::vec2 stick;
        float w;  // the walk weight the bob takes
    };
    const Case cases[] = {
        {"rest", {0.0f, 0.0f}, 0.0f},
        {"forward", {0.0f, 1.0f}, 1.0f},
        {"a light push forward counts in full", {0.0f, 0.3f}, 1.0f},
        {"backward inverts", {0.0f, -1.0f}, -1.0f},
        {"back and left", {-0.6f, -0.8f}, -0.8f},
        {"sideways takes the sign of x", {-1.0f, 0.1f}, -0.99503719f},
        {"sideways right", {0.6f, 0.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BobSwayRig rig;
        rig.bobing->movementVector = {0.0f, 2.0f, 0.0f};
        rig.bobing->smooth = 1e4f;  // no easing: the pose is the bob of the frame
        rig.Stick(c.stick);
        for (int frame = 0; frame < 40; ++frame) {
            rig.Frames(1);
            const float factor = Factor(engine::Time::time, 2.0);
            const float bob = 2.0f * factor * 0.025f * c.w;
            EXPECT_NEAR(rig.bobing->movementFactor, factor, 1e-6f);
            EXPECT_NEAR(rig.bobing->GetBobPosition().y, bob, 1e-6f);
            const glm::vec3 p = rig.cameraRoot->transform()->localPosition();
            EXPECT_NEAR(p.y, PlayerBobing::kRestHeight + bob, 1e-6f);
            EXPECT_EQ(p.x, 0.0f);
            EXPECT_EQ(p.z, 0.0f);
        }
    }
}

TEST(PlayerBobing, EasesToTheRestHeightOnlyOnceStarted) {
    BobSwayRig rig(/*start=*/false);
    engine::Transform* t = rig.cameraRoot->transform();
    t->SetLocalPosition({0.2f, 1.0f, -0.1f});
    rig.bobing->movementVector = {0.0f, 2.0f, 0.0f};
    rig.Frames(5);
    EXPECT_EQ(t->localPosition(), glm::vec3(0.2f, 1.0f, -0.1f));

    rig.bobing->StartOnLoaded();
    rig.Frames(1);
    EXPECT_NEAR(t->localPosition().y, 1.0f + 0.375f * 10.0f * kDt, 1e-6f);
    rig.Frames(119);
    EXPECT_NEAR(t->localPosition().y, PlayerBobing::kRestHeight, 1e-5f);
    EXPECT_EQ(t->localPosition().x, 0.2f);
    EXPECT_EQ(t->localPosition().z, -0.1f);
}

// The reset rhythm: first after 2 s, then every 5 s, each running while the timer falls from 5 to 2.
// The bob's own reset eases only across and along the view back to where it started; the height
// stays the bob's.
TEST(PlayerBobing, ResetsEaseTheHolderBackAcrossAndAlongOnTheirRhythm) {
    BobSwayRig rig;
    engine::Transform* t = rig.cameraRoot->transform();
    t->SetLocalPosition({0.5f, PlayerBobing::kRestHeight, -0.3f});
    std::vector<int> moved;
    glm::vec3 last = t->localPosition();
    for (int frame = 1; frame <= 480; ++frame) {
        rig.Frames(1);
        const glm::vec3 p = t->localPosition();
        if (p.x != last.x) moved.push_back(frame);
        EXPECT_NEAR(p.y, PlayerBobing::kRestHeight, 1e-6f);
        EXPECT_NEAR(p.z / p.x, -0.6f, 1e-5f);  // both ease by the same fraction
        last = p;
    }
    ASSERT_FALSE(moved.empty());
    EXPECT_NEAR(moved.front(), 120, 1);
    // One window of about three seconds, then two seconds still, then the next.
    int end = 0;
    while (end + 1 < static_cast<int>(moved.size()) && moved[end + 1] == moved[end] + 1) ++end;
    EXPECT_NEAR(moved[end] - moved.front() + 1, 180, 2);
    ASSERT_LT(end + 1, static_cast<int>(moved.size()));
    EXPECT_NEAR(moved[end + 1], 420, 2);
    EXPECT_NEAR(t->localPosition().x, 0.5f * std::pow(1.0f - 0.18f * kDt, static_cast<float>(moved.size())), 1e-4f);
}

// Hours of play must not blur the oscillator: its phase is taken within one period, and the bob
// after ten hours or four months is the bob the formula gives for that clock.
TEST(PlayerBobing, ThePhaseStaysWithinOnePeriodAfterHoursOfPlay) {
    struct Case {
        double clock;  // seconds of scaled game time already played
        float period;
    };
    const Case cases[] = {
        {0.3, 2.0f}, {36000.3, 2.0f}, {36000.3, 0.7f}, {1.0e6 + 0.3, 2.0f}, {1.0e7 + 0.3, 2.0f}, {1.0e7 + 0.3, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clock << " s, period " << c.period);
        BobSwayRig rig;
        rig.bobing->bobSpeedPeriod = c.period;
        rig.bobing->movementVector = {0.0f, 1.0f, 0.0f};
        rig.Stick({0.0f, 1.0f});
        engine::Time::time = c.clock;
        for (int frame = 0; frame < 50; ++frame) {
            rig.Frames(1);
            const double phase = rig.bobing->GetOscillatorPhase();
            EXPECT_GE(phase, 0.0);
            EXPECT_LT(phase, 1.0);
            const float factor = Factor(engine::Time::time, c.period);
            EXPECT_NEAR(rig.bobing->movementFactor, factor, 1e-6f);
            EXPECT_NEAR(rig.bobing->GetBobPosition().y, factor * 0.025f, 1e-7f);
        }
    }
}

TEST(PlayerBobing, ANonPositivePeriodKeepsTheLastOscillatorValue) {
    BobSwayRig rig;
    rig.bobing->movementVector = {0.0f, 1.0f, 0.0f};
    rig.Stick({0.0f, 1.0f});
    rig.Frames(20);
    const float kept = rig.bobing->movementFactor;
    for (float period : {0.0f, -2.0f}) {
        rig.bobing->bobSpeedPeriod = period;
        rig.Frames(10);
        EXPECT_EQ(rig.bobing->movementFactor, kept);
        EXPECT_NEAR(rig.bobing->GetBobPosition().y, kept * 0.025f, 1e-7f);
    }
}

// The stick and the areas sit on the canvas, another root: once it is gone the bob and the sway
// read a stick at rest and no look.
TEST(PlayerBobing, ACanvasThatIsGoneReadsAsAStickAtRest) {
    BobSwayRig rig;
    rig.bobing->movementVector = {0.0f, 1.0f, 0.0f};
    rig.Stick({0.0f, 1.0f});
    engine::PointerEventData pointer;
    rig.lookArea->OnPointerDown(pointer);
    rig.Look({5.0f, 0.0f});
    ASSERT_NE(rig.sway->GetLookInput(), glm::vec2(0.0f));
    ASSERT_NE(rig.bobing->GetWalkInput(), glm::vec2(0.0f));
    engine::Object::Destroy(rig.canvas);
    rig.Look({5.0f, 0.0f});
    rig.Frames(1);
    EXPECT_EQ(rig.bobing->GetWalkInput(), glm::vec2(0.0f));
    EXPECT_EQ(rig.bobing->GetBobPosition().y, 0.0f);
    EXPECT_EQ(rig.sway->GetWalkInput(), glm::vec2(0.0f));
    EXPECT_EQ(rig.sway->GetLookInput(), glm::vec2(0.0f));
}

}  // namespace
