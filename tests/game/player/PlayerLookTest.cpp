/*
 * Drives the player's view with queued mouse and finger input and checks how it turns the body,
 * tilts the camera root and locks the cursor. The tests share one pattern: queue input on the rig,
 * run a frame so that it is read, then compare the outcome. Sideways movement shows in the body's
 * forward vector, vertical movement in the pitch, which is negative when looking up. On touch, a
 * pressed area turns a finger's movement into a distance and the look reads that distance, so an
 * area is pressed before the finger drags.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayerRig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/player/LookTouchScreenUI.h"

using CodeBase::Player::LookTouchScreenUI;
using engine::KeyCode;
using playertest::kDt;
using playertest::PlayerRig;
using Tuning = content::player::HeroTuning;

namespace {

// Euler angles can come back as 0 to 360, so angles above 180 are folded to negative ones: 350
// becomes -10, which can be compared with the signed pitch the look keeps.
float Pitch(const PlayerRig& rig) {
    float x = rig.cameraRoot()->localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

TEST(PlayerLook, MouseLockedOnConstructAndEscapeReleasesIt) {
    PlayerRig rig;
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
    rig.Press(KeyCode::Escape);
    rig.Frames(1);
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
    // The cursor was released a frame earlier, so this large sideways move has to be ignored. The
    // click that follows takes the lock again.
    rig.in.QueueMouseDelta({300.0f, 0.0f});
    rig.Frames(1);
    EXPECT_NEAR(rig.player->transform()->forward().x, 0.0f, 1e-5f);  // a free cursor turns nothing
    rig.in.QueueMouseButton(0, true);
    rig.Frames(1);
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
}

TEST(PlayerLook, AClickOnTheInterfaceLeavesTheCursorFree) {
    PlayerRig rig;
    engine::UISystem::Install(rig.rt);
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* panel = engine::GameObject::Create("Panel", canvas->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Anchors from 0 to 1 stretch the panel over the whole canvas, so the click at (200, 200) is
    // bound to land on it.
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    panel->AddComponent<engine::Image>();

    rig.Press(KeyCode::Escape);
    rig.Frames(1);
    // The pointer is moved before the button goes down, so the press is judged at a point over the
    // panel.
    rig.in.QueueMouseMoveTo({200.0f, 200.0f});
    rig.in.QueueMouseButton(0, true);
    rig.Frames(1);
    rig.in.QueueMouseButton(0, false);
    rig.Frames(1);
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);  // a shop button, say

    // With the panel hidden the same press at the same point hits no interface and locks the
    // cursor. The button was released above, so this counts as a new press.
    panel->SetActive(false);
    rig.in.QueueMouseButton(0, true);
    rig.Frames(1);
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
}

TEST(PlayerLook, MouseToTheRightTurnsTheBodyRight) {
    PlayerRig rig;
    // The look turns by pixels times sensitivity times frame time, so dividing by the last two
    // gives the pixels for a chosen angle. At 45 degrees the forward vector has x and z both at
    // sin 45, about 0.7071.
    const float pixels = 45.0f / (Tuning::mouseSensitivity * kDt);  // 45 degrees in one frame
    rig.in.QueueMouseDelta({pixels, 0.0f});
    rig.Frames(1);
    const glm::vec3 f = rig.player->transform()->forward();
    EXPECT_NEAR(f.x, 0.70710677f, 1e-3f);
    EXPECT_NEAR(f.z, 0.70710677f, 1e-3f);
    EXPECT_NEAR(Pitch(rig), 0.0f, 1e-4f);
}

TEST(PlayerLook, MousePitchStopsAtItsLimitsAndComesBackAtOnce) {
    PlayerRig rig;
    // Degrees turned by one pixel in one frame; dividing an angle by it gives the mouse travel for
    // that angle.
    const float perPixel = Tuning::mouseSensitivity * kDt;
    struct Step {
        float dy;
        float want;
    };
    // The steps run on one rig, so each starts from the pitch the last one left. The fourth tells
    // a clamped pitch from a clamped display: 5 degrees back from -80 gives -75, whereas a stored
    // sum of -260 would still sit at the limit.
    const Step steps[] = {
        {10.0f / perPixel, -10.0f},                               // mouse up looks up
        {200.0f / perPixel, -80.0f},                              // held at the upper limit
        {50.0f / perPixel, -80.0f},  {-5.0f / perPixel, -75.0f},  // and leaves it with the first move back
        {-500.0f / perPixel, 45.0f},                              // the lower limit of the mouse
        {5.0f / perPixel, 40.0f},
    };
    for (const auto& s : steps) {
        rig.in.QueueMouseDelta({0.0f, s.dy});
        rig.Frames(1);
        EXPECT_NEAR(rig.look()->GetPitch(), s.want, 1e-3f);
        EXPECT_NEAR(Pitch(rig), s.want, 1e-2f);
    }
}

TEST(PlayerLook, ANonFiniteMouseDeltaNeverReachesTheRotation) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const glm::vec2 bad[] = {{nan, 0.0f}, {0.0f, nan}, {inf, 0.0f}, {0.0f, -inf}, {nan, nan}};
    // A fresh rig per value keeps a NaN that slipped into one rotation from spoiling the later
    // cases.
    for (const glm::vec2 d : bad) {
        PlayerRig rig;
        const float perPixel = Tuning::mouseSensitivity * kDt;
        rig.in.QueueMouseDelta({0.0f, 10.0f / perPixel});  // look up 10 degrees first
        rig.Frames(1);
        rig.in.QueueMouseDelta(d);
        rig.Frames(1);
        // The pitch must hold the 10 degrees set before, not fall back to zero, and the heading
        // must still be straight ahead. The stored pitch and the transform are checked separately,
        // as either could take up the bad value.
        EXPECT_NEAR(rig.look()->GetPitch(), -10.0f, 1e-3f) << d.x << "," << d.y;
        EXPECT_NEAR(Pitch(rig), -10.0f, 1e-2f) << d.x << "," << d.y;
        EXPECT_NEAR(rig.player->transform()->forward().z, 1.0f, 1e-5f) << d.x << "," << d.y;
        // And the next good move turns as ever.
        rig.in.QueueMouseDelta({45.0f / perPixel, 0.0f});
        rig.Frames(1);
        EXPECT_NEAR(rig.player->transform()->forward().x, 0.70710677f, 1e-3f) << d.x << "," << d.y;
    }
}

// Two look areas as the mobile view has them, driven by real fingers.
struct TouchLook : ::testing::Test {
    // Both pointers must be declared before the rig: its constructor runs the lambda that fills
    // them, and members are initialised in declaration order, so placed after it they would be
    // reset to null.
    LookTouchScreenUI* lookArea = nullptr;
    LookTouchScreenUI* shootArea = nullptr;
    PlayerRig rig{/*mobile=*/true, true, [this] {
                      lookArea = engine::GameObject::Create("LookArea")->AddComponent<LookTouchScreenUI>();
                      shootArea = engine::GameObject::Create("ShootArea")->AddComponent<LookTouchScreenUI>();
                  }};

    void SetUp() override {
        rig.in.SetTouchSupported(true);
        lookArea->Construct(rig.main);
        shootArea->Construct(rig.main);
        rig.look()->SetTouchAreas(lookArea, shootArea);
    }
    // Puts a finger down, lets one frame see it there, then queues the move. The move is still
    // pending on return, so the caller runs a frame to have it read.
    void Drag(int finger, glm::vec2 from, glm::vec2 by) {
        rig.in.QueueFingerDown(finger, from);
        rig.Frames(1);
        rig.in.QueueFingerMove(finger, from + by);
    }
    engine::PointerEventData pointer;
};

TEST_F(TouchLook, TheFirstFingerOnTheRightHalfDrives) {
    struct Case {
        // Fingers are tried in order and the first one right of the middle is followed. In the
        // first case both qualify and finger 0 wins with (10, 0); in the second finger 0 is at x =
        // 200, so finger 1 gives (0, 7); in the third neither qualifies.
        glm::vec2 finger0, finger1;
        glm::vec2 want;
    };
    // The screen is 1280 wide: x > 640 is the right half. Finger 0 moves by (10, 0), finger 1 by (0, 7).
    const Case cases[] = {
        {{900, 300}, {1000, 300}, {10, 0}},
        {{200, 300}, {1000, 300}, {0, 7}},
        {{200, 300}, {300, 300}, {0, 0}},
    };
    // One press outside the loop serves the three cases, since the area stays pressed until a
    // pointer up.
    lookArea->OnPointerDown(pointer);
    for (const auto& c : cases) {
        rig.in.QueueFingerDown(0, c.finger0);
        rig.in.QueueFingerDown(1, c.finger1);
        rig.Frames(1);
        rig.in.QueueFingerMove(0, c.finger0 + glm::vec2(10, 0));
        rig.in.QueueFingerMove(1, c.finger1 + glm::vec2(0, 7));
        rig.Frames(1);
        EXPECT_EQ(lookArea->GetTouchDist(), c.want);
        rig.in.QueueFingerUp(0, c.finger0);
        rig.in.QueueFingerUp(1, c.finger1);
        // Lets the lifted fingers clear before the next case reuses the same two ids.
        rig.Frames(2);
    }
}

TEST_F(TouchLook, OnlyTheShootButtonPressedDrivesTheView) {
    const float perPixel = Tuning::mouseSensitivity * kDt;
    // The look area is left unpressed, so the 10 pixels upward can reach the pitch only through
    // the shoot area.
    shootArea->OnPointerDown(pointer);
    Drag(0, {900, 300}, {0, 10});
    rig.Frames(1);
    EXPECT_NEAR(rig.look()->GetPitch(), -10.0f * perPixel, 1e-4f);
}

// The areas live on the canvas, another root of the level; the view must not read them once gone.
TEST_F(TouchLook, DestroyedAreasLeaveTheViewStill) {
    // The press comes before the destruction, so a look still reading the old area would find it
    // pressed and follow the drag below.
    shootArea->OnPointerDown(pointer);
    engine::Object::Destroy(lookArea->gameObject());
    engine::Object::Destroy(shootArea->gameObject());
    rig.Frames(1);
    Drag(0, {900, 300}, {0, 10});
    rig.Frames(2);
    EXPECT_FLOAT_EQ(rig.look()->GetPitch(), 0.0f);
}

TEST(TouchLookPick, WithBothPressedTheLookAreaDrives) {
    LookTouchScreenUI* lookArea = nullptr;
    LookTouchScreenUI* shootArea = nullptr;
    PlayerRig rig(true, true, [&] {
        lookArea = engine::GameObject::Create("LookArea")->AddComponent<LookTouchScreenUI>();
        shootArea = engine::GameObject::Create("ShootArea")->AddComponent<LookTouchScreenUI>();
    });
    rig.in.SetTouchSupported(true);
    lookArea->Construct(rig.main);  // the shoot area is never constructed, so it publishes only zero
    rig.look()->SetTouchAreas(lookArea, shootArea);
    engine::PointerEventData pointer;
    lookArea->OnPointerDown(pointer);
    shootArea->OnPointerDown(pointer);
    rig.in.QueueFingerDown(0, {900, 300});
    rig.Frames(1);
    rig.in.QueueFingerMove(0, {900, 310});
    rig.Frames(1);
    // The 10 pixels can have come only from the look area. Had the shoot area been chosen, its
    // zero would have left the pitch at 0.
    EXPECT_NEAR(rig.look()->GetPitch(), -10.0f * Tuning::mouseSensitivity * kDt, 1e-4f);
}

TEST_F(TouchLook, AReleasedAreaPublishesZeroAndTheViewStandsStill) {
    lookArea->OnPointerDown(pointer);
    Drag(0, {900, 300}, {30, 0});
    rig.Frames(1);
    // Proves that the drag was being published; otherwise the zero checked after the release would
    // mean nothing.
    ASSERT_NE(lookArea->GetTouchDist(), glm::vec2(0.0f));
    lookArea->OnPointerUp(pointer);
    rig.in.QueueFingerUp(0, {930, 300});
    rig.Frames(1);
    // The heading is taken after the release frame, so the exact comparison three frames later
    // catches any turning that goes on without a finger.
    const glm::vec3 facing = rig.player->transform()->forward();
    EXPECT_EQ(lookArea->GetTouchDist(), glm::vec2(0.0f));
    rig.Frames(3);
    EXPECT_EQ(rig.player->transform()->forward(), facing);
}

TEST_F(TouchLook, ANonFiniteTouchMoveLeavesTheViewStill) {
    lookArea->OnPointerDown(pointer);
    Drag(0, {900, 300}, {10.0f, std::numeric_limits<float>::quiet_NaN()});
    rig.Frames(1);
    ASSERT_TRUE(std::isnan(lookArea->GetTouchDist().y));  // the area passes it on as it came
    // A second frame gives the look time to read the NaN in whichever order the two update.
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.look()->GetPitch(), 0.0f);
    const glm::vec3 f = rig.player->transform()->forward();
    // The sideways 10 pixels were valid, so the heading is required only to be finite, not
    // unchanged.
    EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.z));
}

TEST_F(TouchLook, TouchPitchStopsAtFortyDown) {
    const float perPixel = Tuning::mouseSensitivity * kDt;
    lookArea->OnPointerDown(pointer);
    // A drag worth 100 degrees downward ends at 40, a tighter limit than the 45 the mouse gets.
    Drag(0, {900, 300}, {0, -100.0f / perPixel});
    rig.Frames(1);
    EXPECT_NEAR(rig.look()->GetPitch(), 40.0f, 1e-3f);
    EXPECT_NE(engine::Cursor::lockState, engine::CursorLockMode::Locked);  // touch leaves the cursor alone
}

// The rig is built without the mobile flag. Even a pressed, constructed area with a 50 pixel drag
// on the right half then publishes zero.
TEST(TouchLookDesktop, AreasPublishNothingOnKeyboardAndMouse) {
    PlayerRig rig;
    rig.in.SetTouchSupported(true);
    auto* area = engine::GameObject::Create("LookArea")->AddComponent<LookTouchScreenUI>();
    area->Construct(rig.main);
    engine::PointerEventData pointer;
    area->OnPointerDown(pointer);
    rig.in.QueueFingerDown(0, {900, 300});
    rig.Frames(1);
    rig.in.QueueFingerMove(0, {950, 300});
    rig.Frames(1);
    EXPECT_EQ(area->GetTouchDist(), glm::vec2(0.0f));
}

}  // namespace
