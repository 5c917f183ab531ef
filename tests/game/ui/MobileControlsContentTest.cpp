// The level's touch controls as the content builds them: where they lie at several screen sizes,
// what a finger on each does, and that they show only while the player is on touch control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchRig.h"
#include "content/scenes/MobileControls.h"
#include "engine/core/Transform.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/Text.h"
#include "game/architecture/InputService.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/player/PlayerMain.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/MobileControllerButtons.h"
#include "game/ui/MobileControllerView.h"

using namespace touchtest;
using CodeBase::Infrastructure::InputService;
using CodeBase::UI::CanvasMain;
using CodeBase::UI::MobileControllerView;

namespace {

// Object names under "Buttons" in the built controls, used as lookup paths. Renaming one in the
// content breaks the lookup here.
const char* const kButtons[] = {"Fire", "Reload", "Jump", "GrenadeThrow", "HealthPack"};

// Builds the real controls content on the test canvas and keeps the parts that CanvasMain was
// given. The base rig supplies the player, with its flags and movement.
struct ControlsRig : TouchRig {
    CanvasMain* canvasMain = nullptr;
    MobileControllerView* view = nullptr;
    CodeBase::UI::MobileControllerButtons* relay = nullptr;
    engine::GameObject* root = nullptr;

    // `mobile`: the player's control mode; `construct`: whether the relay meets the player.
    explicit ControlsRig(bool mobile = true, bool construct = true, glm::ivec2 screen = {1280, 720}) {
        // The screen size and the control mode are set before the controls are built and
        // activated, so their first layout and first visibility already use them.
        engine::Screen::SetSize(screen.x, screen.y);
        movement->isMobileController = mobile;
        // Built inactive, as a scene is built before it comes alive.
        canvas->SetActive(false);
        canvas->GetComponent<engine::RectTransform>()->Stretch();
        canvasMain = canvas->AddComponent<CanvasMain>();
        content::AddMobileControls(canvas, canvasMain);
        canvas->SetActive(true);
        view = canvasMain->MobileControllerView;
        relay = canvasMain->MobileControllerButtonsUI;
        root = view->gameObject();
        if (construct) relay->Construct(flags);
        // One frame lets the view apply the player's mode and the layout settle before any test
        // reads rectangles or visibility.
        Frames();
    }

    // Gives null for an unknown name, which the layout test checks first. RectOf and CentreOf use
    // the result directly, so they need a name that exists.
    engine::GameObject* Button(const std::string& name) const {
        engine::Transform* t = root->transform()->Find("Buttons/" + name);
        return t ? t->gameObject() : nullptr;
    }
    engine::UIRect RectOf(const std::string& name) const {
        return Button(name)->GetComponent<engine::RectTransform>()->canvasRect();
    }
    glm::vec2 CentreOf(const std::string& name) const { return RectOf(name).center(); }
    // Shown and Hidden are not opposites: one wants every touch-only object active, the other
    // wants every one inactive. If only some were switched, both would be false, so a half-done
    // change fails either check.
    bool Shown() const {
        for (const auto& g : view->touchOnly)
            if (!g->activeSelf()) return false;
        return true;
    }
    bool Hidden() const {
        for (const auto& g : view->touchOnly)
            if (g->activeSelf()) return false;
        return true;
    }
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST(MobileControlsContent, ButtonsLieOnTheRightClearOfEachOtherAndOfTheActionBarAtAnyScreen) {
    const glm::ivec2 screens[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}, {800, 480}};
    for (const glm::ivec2 s : screens) {
        SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
        ControlsRig rig(true, true, s);
        const glm::vec2 screen(s);
        // The layout is drawn for 1280x720 and shrunk or grown by the tighter axis. For 2400x1080
        // that is min(1.875, 1.5) = 1.5, and for 1024x768 it is min(0.8, 1.067) = 0.8, so nothing
        // is pushed off the screen on the other axis.
        const float scale = std::min(screen.x / 1280.0f, screen.y / 720.0f);
        EXPECT_FLOAT_EQ(rig.view->LayoutScale(), scale);
        // The action bar's room at the bottom centre.
        const engine::UIRect actionBar{{screen.x / 2.0f - 200.0f * scale, 0.0f}, {400.0f * scale, 140.0f * scale}};
        std::vector<engine::UIRect> rects;
        for (const char* name : kButtons) {
            SCOPED_TRACE(name);
            ASSERT_NE(rig.Button(name), nullptr);
            const engine::UIRect r = rig.RectOf(name);
            EXPECT_GE(r.min.x, screen.x / 2.0f) << "the left half is the stick's";
            EXPECT_LE(r.max().x, screen.x);
            EXPECT_GE(r.min.y, 0.0f);
            EXPECT_LE(r.max().y, screen.y);
            // The least width is 13% of the reference height, 93.6 pixels at 1280x720, and it
            // scales with the rest: about 74.9 pixels at scale 0.8.
            EXPECT_GE(r.size.x, 0.13f * 720.0f * scale) << "thumb-sized";
            EXPECT_FALSE(Overlap(r, actionBar));
            // Each button is compared with those placed before it, so the five buttons give all
            // ten pairs once.
            for (const engine::UIRect& other : rects) EXPECT_FALSE(Overlap(r, other));
            rects.push_back(r);
            const auto* label = rig.Button(name)->GetComponentInChildren<engine::Text>();
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->text.empty());
            EXPECT_FLOAT_EQ(label->fontSize, 20.0f * scale);
        }
        engine::OnScreenStick* stick = rig.view->GetJoystick();
        EXPECT_FLOAT_EQ(stick->radius, 100.0f * scale);
        // The base is twice the radius wide, so the knob at full push has its centre on the base's
        // edge. The two must scale together.
        EXPECT_FLOAT_EQ(stick->background->sizeDelta.x, 200.0f * scale);
    }
}

TEST(MobileControlsContent, TheStickFollowsAFingerOnTheLeftHalfAndReportsItsAxes) {
    struct Case {
        glm::ivec2 screen;
        float radius;
    };
    // The radius follows the layout scale: 1920x1080 is 1.5 times the reference, so 100 becomes
    // 150. Pushes are given in radii, so that both screens expect the same axis values.
    for (const Case c : {Case{{1280, 720}, 100.0f}, Case{{1920, 1080}, 150.0f}}) {
        SCOPED_TRACE(c.screen.x);
        ControlsRig rig(true, true, c.screen);
        engine::OnScreenStick* stick = rig.view->GetJoystick();
        const glm::vec2 at{0.2f * c.screen.x, 0.4f * c.screen.y};
        rig.Down(0, at);
        EXPECT_TRUE(stick->isHeld());
        EXPECT_TRUE(stick->background->gameObject()->activeSelf());
        EXPECT_EQ(stick->background->position(), at) << "the base comes to the finger";
        // Half a radius to the right gives 0.5 on the horizontal axis. Offsets count from where
        // the finger first landed, not from its last position.
        rig.Move(0, at + glm::vec2(c.radius / 2.0f, 0.0f));
        EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-5f);
        // Three radii up would read 3.0 without a limit. The axis stops at 1 and the knob stops
        // one radius from the centre, 100 or 150 pixels by screen.
        rig.Move(0, at + glm::vec2(0.0f, 3.0f * c.radius));
        EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f);
        EXPECT_NEAR(stick->knob->anchoredPosition.y, c.radius, 1e-3f) << "the knob stays on the base's rim";
        rig.Up(0, at);
        EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
        EXPECT_FALSE(stick->background->gameObject()->activeSelf());
    }
}

TEST(MobileControlsContent, AFingerOnTheRightHalfTurnsTheViewAndNotTheStick) {
    ControlsRig rig;
    // Right of the middle line (640 at this screen size) and clear of the buttons, so the touch
    // falls through to the look area.
    rig.Down(0, {900.0f, 600.0f});
    EXPECT_FALSE(rig.view->GetJoystick()->isHeld());
    EXPECT_TRUE(rig.view->GetLookTouchScreenUI()->GetIsPressed());
    rig.Up(0, {900.0f, 600.0f});
    EXPECT_FALSE(rig.view->GetLookTouchScreenUI()->GetIsPressed());
}

// One finger on fire feeds three receivers: the player's shoot flag, the look control on the
// button itself, and the named button that InputService reads. The general look area must stay out
// of it, or the view would be turned twice.
TEST(MobileControlsContent, FireIsHeldForShootingNamedForTheInputServiceAndAlsoTurnsTheView) {
    ControlsRig rig;
    InputService input;
    const glm::vec2 fire = rig.CentreOf("Fire");
    rig.Down(0, fire);
    EXPECT_TRUE(rig.flags->GetShoot());
    EXPECT_TRUE(rig.view->GetShootLookTouchButton()->GetIsPressed());
    EXPECT_FALSE(rig.view->GetLookTouchScreenUI()->GetIsPressed()) << "the button lies over the look area";
    EXPECT_FALSE(input.IsAttackButtonUp());
    rig.Frames(3);
    EXPECT_TRUE(rig.flags->GetShoot());
    rig.Up(0, fire);
    EXPECT_FALSE(rig.flags->GetShoot());
    // Asked straight after the release, before more frames are stepped, because a button-up
    // reading belongs to the moment of release. While the button was held it read false.
    EXPECT_TRUE(input.IsAttackButtonUp());
    EXPECT_FALSE(rig.view->GetShootLookTouchButton()->GetIsPressed());
}

// A button either holds a player flag or reports a named release, and the null pointer in a case
// marks the half that does not apply. Every case also checks that the shoot flag, the look area
// and the attack button are untouched.
TEST(MobileControlsContent, EachButtonDoesItsOwnJob) {
    struct Case {
        const char* button;
        bool (CodeBase::Player::PlayerInputSystem::*flag)() const;  // held flag, or none
        bool (InputService::*released)() const;                     // named release, or none
    };
    using Flags = CodeBase::Player::PlayerInputSystem;
    const Case cases[] = {
        {"Reload", &Flags::GetReload, nullptr},
        {"Jump", &Flags::GetJump, nullptr},
        {"GrenadeThrow", nullptr, &InputService::IsGrenadeBtnUp},
        {"HealthPack", nullptr, &InputService::IsHealthPackBtnUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ControlsRig rig;
        InputService input;
        const glm::vec2 at = rig.CentreOf(c.button);
        rig.Down(0, at);
        if (c.flag) {
            EXPECT_TRUE((rig.flags->*c.flag)());
        }
        EXPECT_FALSE(rig.flags->GetShoot());
        EXPECT_FALSE(rig.view->GetLookTouchScreenUI()->GetIsPressed());
        rig.Up(0, at);
        if (c.flag) {
            EXPECT_FALSE((rig.flags->*c.flag)());
        }
        if (c.released) {
            EXPECT_TRUE((input.*c.released)());
        }
        EXPECT_FALSE(input.IsAttackButtonUp());
    }
}

TEST(MobileControlsContent, TheControlsShowOnlyOnTouchControl) {
    {
        SCOPED_TRACE("desktop");
        ControlsRig rig(/*mobile=*/false);
        EXPECT_TRUE(rig.Hidden());
        InputService input;
        rig.Down(0, {1130.0f, 170.0f});  // where fire would be
        rig.Up(0, {1130.0f, 170.0f});
        EXPECT_FALSE(input.IsAttackButtonUp());
        EXPECT_FALSE(rig.flags->GetShoot());
        // The mode is changed on a running level: the view follows the player's setting from frame
        // to frame, not just at start.
        rig.movement->isMobileController = true;
        rig.Frames();
        EXPECT_TRUE(rig.Shown());
    }
    {
        SCOPED_TRACE("player not known yet");
        // The movement says desktop, but the relay was never given the player, so the view has no
        // mode to go by and must not hide anything yet.
        ControlsRig rig(/*mobile=*/false, /*construct=*/false);
        rig.Frames(3);
        EXPECT_TRUE(rig.Shown()) << "left as built, so the load finds the look areas active";
    }
}

TEST(MobileControlsContent, LeavingTouchControlLetsGoOfWhatIsHeld) {
    ControlsRig rig;
    engine::OnScreenStick* stick = rig.view->GetJoystick();
    // Finger 0 pushes the stick up by 100 pixels, a full radius at this screen size, so the
    // vertical axis is about 1. Finger 1 holds fire. Neither finger is lifted later: hiding the
    // controls has to do the releasing.
    rig.Down(0, {300.0f, 300.0f});
    rig.Move(0, {300.0f, 400.0f});
    rig.Down(1, rig.CentreOf("Fire"));
    ASSERT_TRUE(rig.flags->GetShoot());
    ASSERT_GT(stick->Vertical(), 0.9f);
    rig.movement->isMobileController = false;
    rig.Frames();
    EXPECT_TRUE(rig.Hidden());
    EXPECT_FALSE(rig.flags->GetShoot());
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
}

TEST(MobileControlsContent, TheCanvasHandsThePlayersFlagsToTheRelay) {
    ControlsRig rig(true, /*construct=*/false);
    auto* main = rig.player->AddComponent<CodeBase::Player::PlayerMain>();
    main->playerInputSystem = rig.flags;
    main->playerMovement = rig.movement;
    // Only the player is passed and the other arguments are null, so the relay can have got its
    // flags from nowhere but this PlayerMain. Its fields are filled first because they are read
    // during the call.
    rig.canvasMain->Construct(nullptr, nullptr, nullptr, main, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(rig.relay->GetPlayerInput(), rig.flags);
    rig.Down(0, rig.CentreOf("Fire"));
    EXPECT_TRUE(rig.flags->GetShoot());
}

}  // namespace
