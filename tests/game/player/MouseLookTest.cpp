/*
 * Feeds mouse and finger movement to a look component and checks the pitch it puts on the head and
 * the yaw it puts on the body. Input is queued first and takes effect in the next Frame, which
 * runs one 1/60 s step. The tests measure movement in pixels and turn it into degrees with
 * kPerPixel. LookScene also sets the screen size and the cursor lock, which are global and outlive
 * a single scene.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Core.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/player/MouseLook.h"

using CodeBase::Player::MouseLook;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Degrees per pixel at 60 frames per second with the default sensitivity: 100 / 3600.
constexpr float kPerPixel = 100.0f * kDt * kDt;

// A body with a head that looks, on an 800x600 screen whose lower-left 200x200 is a button.
struct LookScene {
    // The order matters: ui is installed into rt, and in binds to whichever input system is
    // current after that.
    engine::Runtime rt;
    engine::UISystem& ui = engine::UISystem::Install(rt);
    engine::InputSystem& in = *engine::InputSystem::Current();
    engine::GameObject* body = nullptr;
    engine::GameObject* head = nullptr;
    MouseLook* look = nullptr;

    explicit LookScene(bool touchScreen = true) {
        engine::Screen::SetSize(800, 600);
        // The lock is static and a look that has started leaves it Locked, so each scene puts it
        // back before its own first frame.
        engine::Cursor::lockState = engine::CursorLockMode::None;
        in.SetTouchSupported(touchScreen);
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* button = engine::GameObject::Create("Button", canvas->transform());
        auto* rect = button->AddComponent<engine::RectTransform>();
        // With anchors and pivot at zero the button's corner sits in the canvas's lower-left
        // corner, so it covers 0 to 200 on both axes.
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
        rect->sizeDelta = {200.0f, 200.0f};
        button->AddComponent<engine::Image>();

        body = engine::GameObject::Create("Body");
        head = engine::GameObject::Create("Head", body->transform());
        look = head->AddComponent<MouseLook>();
        look->playerBody = body;
    }
    ~LookScene() { engine::Screen::Reset(); }

    void Frame() { rt.RunFrames(1, kDt); }
    // Folds angles above 180 to negative ones, so that 330 reads as -30 and compares with the
    // signed pitch.
    float Pitch() const {
        const float x = head->transform()->localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    float Yaw() const {
        const float y = body->transform()->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

constexpr glm::vec2 kOnButton{100.0f, 100.0f};
constexpr glm::vec2 kOffButton{600.0f, 300.0f};

TEST(MouseLook, LocksTheCursorWhenItStarts) {
    LookScene scene;
    // Adding the component does not lock the cursor yet; that waits for the first frame.
    EXPECT_NE(engine::Cursor::lockState, engine::CursorLockMode::Locked);
    scene.Frame();
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
    EXPECT_FALSE(engine::Cursor::visible);
}

TEST(MouseLook, WithoutATouchScreenNothingTurns) {
    LookScene scene(/*touchScreen=*/false);
    // Lets the look start before any movement is queued, so the movement lands on a running
    // component.
    scene.Frame();
    scene.in.QueueMouseDelta({360.0f, 360.0f});
    scene.Frame();
    EXPECT_FLOAT_EQ(scene.look->GetPitch(), 0.0f);
    EXPECT_EQ(scene.body->transform()->localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Which movement turns the view: the mouse, unless a finger off the UI is down; a finger on the
// UI hands over to a second finger off it, and two fingers on the UI turn nothing.
TEST(MouseLook, TakesTheMouseOrATouchThatIsNotOnTheUI) {
    struct Finger {
        glm::vec2 at;
        glm::vec2 by;
    };
    struct Case {
        const char* name;
        bool mouse;
        std::optional<Finger> first, second;
        glm::vec2 want;  // the pixels that turn the view
    };
    const glm::vec2 mouse{180.0f, 360.0f};
    const Case cases[] = {
        {"no finger: the mouse", true, {}, {}, mouse},
        {"a finger off the UI", true, Finger{kOffButton, {-90.0f, 36.0f}}, {}, {-90.0f, 36.0f}},
        {"a finger on a button and no other: the mouse", true, Finger{kOnButton, {0.0f, 50.0f}}, {}, mouse},
        {"a phone with a finger on a button: nothing", false, Finger{kOnButton, {0.0f, 50.0f}}, {}, {0.0f, 0.0f}},
        {"a finger on a button and one off it",
         true,
         Finger{kOnButton, {0.0f, 50.0f}},
         Finger{kOffButton, {72.0f, -18.0f}},
         {72.0f, -18.0f}},
        {"two fingers on the UI",
         true,
         Finger{kOnButton, {0.0f, 50.0f}},
         Finger{{150.0f, 50.0f}, {10.0f, 10.0f}},
         {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case, because pitch and yaw add up from frame to frame.
        LookScene scene;
        scene.in.SetMousePresent(c.mouse);
        if (c.first) scene.in.QueueFingerDown(0, c.first->at);
        if (c.second) scene.in.QueueFingerDown(1, c.second->at);
        // Fingers go down in a frame of their own, which must not turn the view; the move that
        // follows is then measured from where they landed.
        scene.Frame();
        ASSERT_FLOAT_EQ(scene.look->GetPitch(), 0.0f);
        if (c.first) scene.in.QueueFingerMove(0, c.first->at + c.first->by);
        if (c.second) scene.in.QueueFingerMove(1, c.second->at + c.second->by);
        // Queued in every case, also where a finger should win, so a mouse movement that leaked in
        // would show in the angles.
        scene.in.QueueMouseDelta(mouse);
        scene.Frame();
        // Moving up lowers the pitch: 360 pixels at 100 / 3600 degrees each give -10, and 180
        // pixels sideways give a yaw of 5.
        EXPECT_NEAR(scene.look->GetPitch(), -c.want.y * kPerPixel, 1e-4f);
        EXPECT_NEAR(scene.Pitch(), -c.want.y * kPerPixel, 1e-3f);
        EXPECT_NEAR(scene.Yaw(), c.want.x * kPerPixel, 1e-3f);
    }
}

TEST(MouseLook, ThePitchStaysWithinEightyDegrees) {
    LookScene scene;
    scene.Frame();
    struct Step {
        float dy;  // degrees the mouse asks for, up positive
        float pitch;
    };
    // The steps build on each other: -30 - 200 stops at -80, and 10 back gives -70 at once, so
    // what went past the limit is not stored. Likewise -70 + 500 stops at 80, and 5 up gives 75.
    const Step steps[] = {{30.0f, -30.0f}, {200.0f, -80.0f}, {-10.0f, -70.0f}, {-500.0f, 80.0f}, {5.0f, 75.0f}};
    for (const Step& s : steps) {
        scene.in.QueueMouseDelta({0.0f, s.dy / kPerPixel});
        scene.Frame();
        EXPECT_NEAR(scene.look->GetPitch(), s.pitch, 1e-3f);
        EXPECT_NEAR(scene.Pitch(), s.pitch, 1e-2f);
    }
}

}  // namespace
