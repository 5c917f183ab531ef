#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "BobSwayRig.h"
#include "engine/input/Input.h"

using bobtest::BobSwayRig;
using bobtest::kDt;
using CodeBase::Player::Sway;

namespace {

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;

// Leaves only the look's part of the pose: no circle, no walk offset.
void NoBob(Sway* sway) {
    sway->bobLimit = glm::vec3(0.0f);
    sway->travelLimit = glm::vec3(0.0f);
}

void ExpectVec(glm::vec3 got, glm::vec3 want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// How far a frame's phase step is from `want`, whole turns aside.
float StepError(float before, float after, double want) {
    return static_cast<float>(std::remainder(static_cast<double>(after) - before - want, 2.0 * std::numbers::pi));
}

TEST(Sway, TheLookSwayIsLimitedPerAxis) {
    struct Case {
        glm::vec2 look;  // pixels this frame
        glm::vec3 pos;
        glm::vec3 rot;  // degrees
    };
    const Case cases[] = {
        {{10.0f, 0.0f}, {-0.06f, 0.0f, 0.0f}, {0.0f, -5.0f, -5.0f}},  // -0.1 and -40 unlimited
        {{1.0f, 0.0f}, {-0.01f, 0.0f, 0.0f}, {0.0f, -4.0f, -4.0f}},
        {{0.0f, -2.0f}, {0.0f, 0.02f, 0.0f}, {5.0f, 0.0f, 0.0f}},
        {{-20.0f, 20.0f}, {0.06f, -0.06f, 0.0f}, {-5.0f, 5.0f, 5.0f}},
        {{0.5f, 0.25f}, {-0.005f, -0.0025f, 0.0f}, {-1.0f, -2.0f, -2.0f}},
    };
    BobSwayRig rig;
    engine::PointerEventData pointer;
    rig.lookArea->OnPointerDown(pointer);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.look.x << "," << c.look.y);
        rig.Look(c.look);
        EXPECT_EQ(rig.sway->GetLookInput(), c.look);
        ExpectVec(rig.sway->GetSwayPos(), c.pos, 1e-6f);
        ExpectVec(rig.sway->GetSwayEulerRot(), c.rot, 1e-5f);
    }
}

TEST(Sway, EasesTowardTheLookPoseAtItsOwnRates) {
    BobSwayRig rig;
    NoBob(rig.sway);
    engine::Transform* t = rig.weapon->transform();
    engine::PointerEventData pointer;
    rig.lookArea->OnPointerDown(pointer);
    rig.FingerDown();
    ExpectVec(t->localPosition(), Sway::kRestPosition, 1e-6f);
    const glm::quat target = engine::Transform::FromEuler({0.0f, -5.0f, -5.0f});

    rig.Look({10.0f, 0.0f});
    ExpectVec(t->localPosition(), Sway::kRestPosition + glm::vec3(-0.06f * 10.0f * kDt, 0.0f, 0.0f), 1e-6f);
    EXPECT_NEAR(glm::angle(t->localRotation()), glm::angle(target) * 12.0f * kDt, 1e-4f);

    for (int i = 0; i < 90; ++i) rig.Look({10.0f, 0.0f});
    ExpectVec(t->localPosition(), Sway::kRestPosition + glm::vec3(-0.06f, 0.0f, 0.0f), 1e-5f);
    EXPECT_GT(std::abs(glm::dot(t->localRotation(), target)), 1.0f - 1e-6f);

    // The finger stops: back to the rest pose.
    for (int i = 0; i < 120; ++i) rig.Look({0.0f, 0.0f});
    ExpectVec(t->localPosition(), Sway::kRestPosition, 1e-5f);
    EXPECT_GT(std::abs(t->localRotation().w), 1.0f - 1e-6f);
}

TEST(Sway, NothingMovesBeforeItIsConstructed) {
    BobSwayRig rig;
    auto* other = engine::GameObject::Create("Shotgun", rig.weaponHolder->transform());
    other->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    other->AddComponent<Sway>();
    rig.Frames(30);
    EXPECT_EQ(other->transform()->localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

// The look area wins while pressed; the shoot button's area is read only while the look area is
// not; with neither pressed there is no look. An area never constructed publishes only zero, which
// tells the two apart.
TEST(Sway, ReadsThePressedLookAreaFirst) {
    struct Case {
        const char* name;
        bool lookPressed, shootPressed;
        bool lookConstructed, shootConstructed;
        glm::vec2 want;
    };
    const Case cases[] = {
        {"both pressed: the look area", true, true, true, false, {7.0f, 3.0f}},
        {"both pressed: not the shoot area", true, true, false, true, {0.0f, 0.0f}},
        {"only the shoot area", false, true, true, true, {7.0f, 3.0f}},
        {"neither", false, false, true, true, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BobSwayRig rig(true, c.lookConstructed, c.shootConstructed);
        engine::PointerEventData pointer;
        if (c.lookPressed) rig.lookArea->OnPointerDown(pointer);
        if (c.shootPressed) rig.shootArea->OnPointerDown(pointer);
        rig.Look({7.0f, 3.0f});
        EXPECT_EQ(rig.sway->GetLookInput(), c.want);
    }
}

TEST(Sway, ANonFiniteTouchMoveIsNoLook) {
    BobSwayRig rig;
    engine::PointerEventData pointer;
    rig.lookArea->OnPointerDown(pointer);
    rig.Look({std::nanf(""), 2.0f});
    EXPECT_EQ(rig.sway->GetLookInput(), glm::vec2(0.0f));
    const glm::vec3 p = rig.weapon->transform()->localPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// On the ground the phase runs with the keyboard axes times the exaggeration, in the air at the
// frame time; 0.01 more every frame either way. In the air the circle loses its horizontal part.
TEST(Sway, TheGroundFlagDrivesThePhaseAndTheCircle) {
    struct Case {
        const char* name;
        bool airborne;
        std::vector<engine::KeyCode> keys;
    };
    const Case cases[] = {
        {"ground at rest: only the per-frame step", false, {}},
        {"ground walking forward", false, {engine::KeyCode::W}},
        {"ground forward and right", false, {engine::KeyCode::W, engine::KeyCode::D}},
        {"ground backward", false, {engine::KeyCode::S}},
        {"air at rest", true, {}},
        {"air walking forward", true, {engine::KeyCode::W}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BobSwayRig rig;
        rig.sway->bobExaggeration = 6.0f;
        rig.SetAirborne(c.airborne);
        for (engine::KeyCode key : c.keys) rig.in.QueueKeyDown(key);
        for (int frame = 0; frame < 40; ++frame) {
            const float before = rig.sway->speedCurve;
            rig.Frames(1);
            ASSERT_EQ(rig.movement->GetIsGrounded(), !c.airborne);
            const float h = engine::Input::GetAxis("Horizontal");
            const float v = engine::Input::GetAxis("Vertical");
            const float a = c.airborne ? 1.0f : (h + v) * 6.0f;
            const float phase = rig.sway->speedCurve;
            EXPECT_NEAR(StepError(before, phase, kDt * a + 0.01f), 0.0f, 1e-6f);
            const glm::vec3 bob = rig.sway->GetBobPosition();
            EXPECT_NEAR(bob.x, c.airborne ? 0.0f : std::cos(phase) * 0.01f, 1e-6f);
            EXPECT_NEAR(bob.y, std::sin(phase) * 0.01f - v * 0.025f, 1e-6f);
            EXPECT_EQ(bob.z, 0.0f);  // the keyboard never moves the stick
        }
    }
}

TEST(Sway, TheStickSetsTheWalkOffsetAndTheBobRotation) {
    struct Case {
        const char* name;
        glm::vec2 stick;
        glm::vec2 walk;
    };
    const Case cases[] = {
        {"rest", {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"forward", {0.0f, 0.5f}, {0.0f, 1.0f}},
        {"right", {1.0f, 0.0f}, {1.0f, 0.0f}},
        {"back and left", {-0.6f, -0.8f}, {-0.6f, -0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BobSwayRig rig;
        rig.sway->multiplier = {1.0f, 2.0f, 3.0f};
        rig.Stick(c.stick);
        rig.Frames(3);
        const float phase = rig.sway->speedCurve;
        const float cosine = std::cos(phase);
        EXPECT_NEAR(rig.sway->GetWalkInput().x, c.walk.x, 1e-6f);
        EXPECT_NEAR(rig.sway->GetWalkInput().y, c.walk.y, 1e-6f);
        ExpectVec(rig.sway->GetBobPosition(),
                  {cosine * 0.01f - c.walk.x * 0.025f, std::sin(phase) * 0.01f, -c.walk.y * 0.025f}, 1e-6f);
        const glm::vec3 rot =
            c.walk == glm::vec2(0.0f) ? glm::vec3(0.0f) : glm::vec3(1.0f, 2.0f * cosine, c.walk.x * 3.0f * cosine);
        ExpectVec(rig.sway->GetBobEulerRotation(), rot, 1e-5f);
    }
}

// Every five seconds (the first after two) a pull of three seconds eases the model back to where it
// stood at construction and its holder back to where the holder stood.
TEST(Sway, PullsTheHolderBackForThreeSecondsEveryFive) {
    BobSwayRig rig;
    engine::Transform* holder = rig.weaponHolder->transform();
    const glm::vec3 origin = holder->localPosition();
    holder->SetLocalPosition(origin + glm::vec3(0.1f, 0.2f, 0.0f));  // as the weapon animation leaves it
    std::vector<int> moved;
    glm::vec3 last = holder->localPosition();
    for (int frame = 1; frame <= 480; ++frame) {
        rig.Frames(1);
        if (holder->localPosition() != last) moved.push_back(frame);
        last = holder->localPosition();
    }
    ASSERT_FALSE(moved.empty());
    EXPECT_NEAR(moved.front(), 120, 1);
    int end = 0;
    while (end + 1 < static_cast<int>(moved.size()) && moved[end + 1] == moved[end] + 1) ++end;
    EXPECT_NEAR(moved[end] - moved.front() + 1, 180, 2);
    ASSERT_LT(end + 1, static_cast<int>(moved.size()));
    EXPECT_NEAR(moved[end + 1], 420, 2);
    const float left = std::pow(1.0f - 0.18f * kDt, static_cast<float>(moved.size()));
    ExpectVec(holder->localPosition(), origin + glm::vec3(0.1f, 0.2f, 0.0f) * left, 1e-5f);
}

// Running switches the sway off: the timer stands still, so a pull under way goes on until the sway
// is back; hiding the weapon ends it.
TEST(Sway, APullUnderWayGoesOnWhileDisabledAndEndsWhenHidden) {
    BobSwayRig rig;
    engine::Transform* holder = rig.weaponHolder->transform();
    engine::Transform* model = rig.weapon->transform();
    const glm::vec3 origin = holder->localPosition();
    rig.Frames(150);  // half a second into the first pull
    rig.sway->SetEnabled(false);
    const float timer = rig.sway->GetResetPositionTimer();
    const glm::quat rotation = model->localRotation();
    holder->SetLocalPosition(origin + glm::vec3(0.0f, 0.3f, 0.0f));
    model->SetLocalPosition(Sway::kRestPosition + glm::vec3(0.2f, 0.0f, 0.0f));
    rig.Frames(600);
    EXPECT_EQ(rig.sway->GetResetPositionTimer(), timer);
    const float left = std::pow(1.0f - 0.18f * kDt, 600.0f);
    ExpectVec(holder->localPosition(), origin + glm::vec3(0.0f, 0.3f * left, 0.0f), 1e-5f);
    ExpectVec(model->localPosition(), Sway::kRestPosition + glm::vec3(0.2f * left, 0.0f, 0.0f), 1e-5f);
    EXPECT_EQ(model->localRotation(), rotation);  // the sway step is off

    rig.weapon->SetActive(false);
    rig.Frames(1);
    rig.weapon->SetActive(true);
    const glm::vec3 kept = holder->localPosition();
    rig.Frames(60);
    EXPECT_EQ(holder->localPosition(), kept);
}

// The phase is folded into one turn every frame, so it stays small however long the level runs
// and every frame's step is kept whole. A phase of a hundred thousand radians, as unfolded play
// would reach, is folded on the first frame.
TEST(Sway, ThePhaseStaysWithinATurnOverLongPlay) {
    {
        SCOPED_TRACE("large phase at start");
        BobSwayRig rig;
        rig.SetAirborne(true);
        rig.sway->speedCurve = 1.0e5f + 0.25f;
        for (int frame = 0; frame < 300; ++frame) {
            const float before = rig.sway->speedCurve;
            rig.Frames(1);
            const float phase = rig.sway->speedCurve;
            ASSERT_GE(phase, 0.0f);
            ASSERT_LT(phase, kTurn);
            if (frame > 0) {
                ASSERT_NEAR(StepError(before, phase, kDt + 0.01f), 0.0f, 1e-6f);
            }
        }
    }
    {
        // Walking with a large exaggeration runs the phase through about a million radians, some
        // thirty hours of walking at a tuned speed.
        SCOPED_TRACE("simulated long play");
        BobSwayRig rig;
        rig.sway->bobExaggeration = 3000.0f;
        rig.in.QueueKeyDown(engine::KeyCode::W);
        double total = 0.0;
        for (int frame = 0; frame < 20000; ++frame) {
            const float before = rig.sway->speedCurve;
            rig.Frames(1);
            const float phase = rig.sway->speedCurve;
            const float step = kDt * (engine::Input::GetAxis("Vertical") * 3000.0f) + 0.01f;
            total += step;
            ASSERT_GE(phase, 0.0f);
            ASSERT_LT(phase, kTurn);
            ASSERT_NEAR(StepError(before, phase, step), 0.0f, 2e-5f) << "frame " << frame;
            ASSERT_NEAR(rig.sway->GetBobPosition().y,
                        std::sin(phase) * 0.01f - engine::Input::GetAxis("Vertical") * 0.025f, 1e-6f);
        }
        EXPECT_GT(total, 9.0e5);
    }
}

}  // namespace
