// The on-screen held buttons and their relay into the player's input flags, pressed by fingers.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TouchRig.h"
#include "engine/core/Log.h"
#include "game/ui/MobileControllerButtons.h"
#include "game/ui/UIVirtualButton.h"

using namespace touchtest;
using CodeBase::Player::PlayerInputSystem;
using CodeBase::UI::MobileControllerButtons;
using CodeBase::UI::UIVirtualButton;

namespace {

// Screen points in pixels. The buttons are 100 pixels square, and neighbours lie at least 200
// pixels apart on one axis (reload to shoot: 900 to 1100 in x), so a press lands on one button at
// most. kNowhere is clear of them all.
constexpr glm::vec2 kReload{900.0f, 100.0f};
constexpr glm::vec2 kShoot{1100.0f, 150.0f};
constexpr glm::vec2 kJump{1150.0f, 400.0f};
constexpr glm::vec2 kNowhere{300.0f, 600.0f};

// Three held buttons under one controls object, with the relay beside them.
struct ButtonsRig : TouchRig {
    engine::GameObject* controls = nullptr;
    MobileControllerButtons* relay = nullptr;
    UIVirtualButton* reload = nullptr;
    UIVirtualButton* shoot = nullptr;
    UIVirtualButton* jump = nullptr;

    // Passing false leaves the relay bound to its buttons but without the player's flags, the
    // state between a scene coming alive and the player being handed over. With true, Construct
    // runs last, after activation has already bound the buttons.
    explicit ButtonsRig(bool construct = true) {
        controls = engine::GameObject::Create("Controls", canvas->transform());
        controls->AddComponent<engine::RectTransform>()->Stretch();
        // Built inactive so the relay's enable step sees its buttons, as a scene has them.
        controls->SetActive(false);
        relay = controls->AddComponent<MobileControllerButtons>();
        reload = Button("Reload", kReload, relay->reloadButton);
        shoot = Button("Shoot", kShoot, relay->shootButton);
        jump = Button("Jump", kJump, relay->jumpButton);
        controls->SetActive(true);
        if (construct) relay->Construct(flags);
    }

    // Puts both components on one object: the relay's field is given the plain Button, and the
    // relay has to find the UIVirtualButton from it. The field is filled here, while the controls
    // are still inactive, because the relay reads it when it is enabled.
    UIVirtualButton* Button(const char* name, glm::vec2 at, engine::Ref<engine::Button>& field) {
        engine::GameObject* g = Rect(name, controls, at, {100.0f, 100.0f})->gameObject();
        field = g->AddComponent<engine::Button>();
        return g->AddComponent<UIVirtualButton>();
    }

    // Counts handlers on the state events of all three buttons: 3 means one each, 6 would mean
    // that every button was bound twice. It reads through the button pointers, so call it only
    // while the buttons exist.
    int Subscribers() const {
        return reload->buttonStateOutputEvent.SubscriberCount() + shoot->buttonStateOutputEvent.SubscriberCount() +
               jump->buttonStateOutputEvent.SubscriberCount();
    }
};

// Pairs a place to press with the getter that should answer there. The getter is a pointer to a
// const member function, called as (flags->*flag)().
struct FlagCase {
    const char* name;
    glm::vec2 at;
    bool (PlayerInputSystem::*flag)() const;
};
// The order must match that of Flags(), since a case's position in this table is used as its index
// in the vector of flags.
const FlagCase kFlags[] = {
    {"reload", kReload, &PlayerInputSystem::GetReload},
    {"shoot", kShoot, &PlayerInputSystem::GetShoot},
    {"jump", kJump, &PlayerInputSystem::GetJump},
};

// Which flags are set, in the order reload, shoot, jump.
std::vector<bool> Flags(const PlayerInputSystem* flags) {
    return {flags->GetReload(), flags->GetShoot(), flags->GetJump()};
}

TEST(MobileControllerButtons, EachButtonHoldsItsOwnFlagFromPressToRelease) {
    for (const FlagCase& c : kFlags) {
        SCOPED_TRACE(c.name);
        ButtonsRig rig;
        std::vector<bool> expected(3, false);
        // The case's distance from the start of the table is its index: for shoot it is 1, which
        // gives {false, true, false}. This works only because the loop takes c by reference; with
        // a copy the subtraction would be meaningless.
        expected[&c - kFlags] = true;
        // Finger 3 with no other finger down: a button has to accept any finger, not just the
        // first.
        rig.Down(3, c.at);
        // The flags are checked before each step, so the first round sees the press itself and the
        // later ones see that a frame passing does not clear it. Comparing the whole vector also
        // shows that no other flag was set.
        for (int frame = 0; frame < 4; ++frame) {
            EXPECT_EQ(Flags(rig.flags), expected) << "held, frame " << frame;
            rig.Frames();
        }
        // Dragged off the button and let go there: still its release.
        rig.Move(3, kNowhere);
        EXPECT_TRUE((rig.flags->*c.flag)());
        rig.Up(3, kNowhere);
        EXPECT_EQ(Flags(rig.flags), std::vector<bool>(3, false));
    }
}

TEST(MobileControllerButtons, TheJumpButtonLogsEachPressAndRelease) {
    ButtonsRig rig;
    engine::LogCapture log;
    rig.Down(0, kJump);
    EXPECT_TRUE(rig.flags->GetJump());
    rig.Up(0, kJump);
    EXPECT_FALSE(rig.flags->GetJump());
    // One line for the press and one for the release. A handler bound twice would make it 4.
    EXPECT_EQ(log.Count("SetJump"), 2);
}

TEST(MobileControllerButtons, TwoThumbsHoldTwoFlagsIndependently) {
    ButtonsRig rig;
    rig.Down(0, kShoot);
    rig.Down(1, kJump);
    EXPECT_EQ(Flags(rig.flags), (std::vector<bool>{false, true, true}));
    // The later finger leaves first. Its release may clear only the jump flag, while shoot stays
    // up for the finger that is still down.
    rig.Up(1, kJump);
    EXPECT_EQ(Flags(rig.flags), (std::vector<bool>{false, true, false}));
    rig.Up(0, kShoot);
    EXPECT_EQ(Flags(rig.flags), std::vector<bool>(3, false));
}

TEST(MobileControllerButtons, APressBeforeConstructIsIgnored) {
    ButtonsRig rig(/*construct=*/false);
    engine::LogCapture log;
    rig.Down(0, kJump);
    rig.Down(1, kShoot);
    EXPECT_EQ(Flags(rig.flags), std::vector<bool>(3, false));
    // The press is dropped silently: neither the relay's own log line nor an error appears,
    // because a relay that has no player yet is a normal state during loading.
    EXPECT_EQ(log.Count("SetJump"), 0);
    EXPECT_EQ(log.ErrorCount(), 0);

    // Constructed while both are held: the old presses stay ignored, the releases clear as usual.
    rig.relay->Construct(rig.flags);
    // These frames would expose a relay that polls its buttons or catches up on held ones. Flags
    // change on press and release events only, so both fingers have to lift before a new press
    // counts.
    rig.Frames(2);
    EXPECT_EQ(Flags(rig.flags), std::vector<bool>(3, false));
    rig.Up(0, kJump);
    rig.Up(1, kShoot);
    rig.Down(1, kShoot);
    EXPECT_TRUE(rig.flags->GetShoot());
}

TEST(MobileControllerButtons, AGonePlayerIsNotWritten) {
    ButtonsRig rig;
    engine::Object::Destroy(rig.player);
    // Destruction takes effect at the end of the frame, so a frame must pass before the press.
    // After it rig.flags points to a destroyed component, which is why the test asks the relay for
    // its reference and does not read the flags.
    rig.Frames();
    rig.Down(0, kJump);  // must not reach the destroyed flags
    rig.Up(0, kJump);
    EXPECT_EQ(rig.relay->GetPlayerInput(), nullptr);
}

// The buttons themselves stay alive and pressable here; only the relay goes. The handler count
// must fall from 3 to 0, and pressing the buttons afterwards must reach nobody.
TEST(MobileControllerButtons, HandlersAreGoneOnceTheRelayIsDisabledOrDestroyed) {
    struct Case {
        const char* what;
        std::function<void(ButtonsRig&)> remove;
    };
    const Case cases[] = {
        {"relay disabled", [](ButtonsRig& r) { r.relay->SetEnabled(false); }},
        {"relay destroyed", [](ButtonsRig& r) { engine::Object::Destroy(r.relay); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonsRig rig;
        EXPECT_EQ(rig.Subscribers(), 3);
        c.remove(rig);
        rig.Frames();
        EXPECT_EQ(rig.Subscribers(), 0);
        // Capture starts after the removal, so anything logged while the relay lets go is not
        // counted against the presses below.
        engine::LogCapture log;
        for (const FlagCase& f : kFlags) {
            rig.Down(0, f.at);
            rig.Frames();
            rig.Up(0, f.at);
        }
        // Raises the state event directly, with no finger involved, so the result does not depend
        // on how presses are routed.
        rig.shoot->OutputButtonStateValue(true);
        EXPECT_EQ(Flags(rig.flags), std::vector<bool>(3, false));
        EXPECT_EQ(log.Count("SetJump"), 0);
    }
}

TEST(MobileControllerButtons, EnabledAgainItBindsEachButtonOnce) {
    ButtonsRig rig;
    // Two rounds, because a disable that left its handlers behind would add three more at each
    // enable: 3, then 6, then 9. The single log line below confirms the same from the receiving
    // end.
    rig.relay->SetEnabled(false);
    rig.relay->SetEnabled(true);
    rig.relay->SetEnabled(false);
    rig.relay->SetEnabled(true);
    EXPECT_EQ(rig.Subscribers(), 3);
    engine::LogCapture log;
    rig.Down(0, kJump);
    EXPECT_EQ(log.Count("SetJump"), 1);
}

// A release that can no longer arrive must not leave the player shooting for good.
TEST(MobileControllerButtons, AFlagIsLetGoWhenItsButtonOrTheRelayGoesAway) {
    struct Case {
        const char* what;
        std::function<void(ButtonsRig&)> remove;
    };
    // The first three cases take away the button and leave the relay running, the fourth takes
    // both down together, and the last two take away the relay and leave the button held. Each
    // path has to clear the flag by itself, since the finger is still down.
    const Case cases[] = {
        {"button hidden", [](ButtonsRig& r) { r.shoot->gameObject()->SetActive(false); }},
        {"button disabled", [](ButtonsRig& r) { r.shoot->SetEnabled(false); }},
        {"button destroyed", [](ButtonsRig& r) { engine::Object::Destroy(r.shoot->gameObject()); }},
        {"all controls hidden", [](ButtonsRig& r) { r.controls->SetActive(false); }},
        {"relay disabled", [](ButtonsRig& r) { r.relay->SetEnabled(false); }},
        {"relay destroyed", [](ButtonsRig& r) { engine::Object::Destroy(r.relay); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonsRig rig;
        rig.Down(0, kShoot);
        // Without this stop, a press that never set the flag would let the later checks for false
        // pass for nothing.
        ASSERT_TRUE(rig.flags->GetShoot());
        c.remove(rig);
        rig.Frames();
        EXPECT_FALSE(rig.flags->GetShoot());
        rig.Up(0, kShoot);  // the late release changes nothing
        EXPECT_FALSE(rig.flags->GetShoot());
    }
}

// The shoot field holds a Button whose object lacks the UIVirtualButton, and the reload field is
// left empty. Both are reported with the same wording, each under its own name, and the relay
// carries on without them.
TEST(MobileControllerButtons, AButtonWithoutItsVirtualButtonIsNamed) {
    TouchRig rig;
    engine::LogCapture log;
    auto* controls = engine::GameObject::Create("Controls", rig.canvas->transform());
    controls->SetActive(false);
    auto* relay = controls->AddComponent<MobileControllerButtons>();
    relay->shootButton =
        TouchRig::Rect("Plain", controls, kShoot, {100, 100})->gameObject()->AddComponent<engine::Button>();
    // Activation is the moment when the relay looks for its buttons and reports what it misses, so
    // the log capture has to be open before this line.
    controls->SetActive(true);
    EXPECT_TRUE(log.ContainsError("the shoot button has no UIVirtualButton"));
    EXPECT_TRUE(log.ContainsError("the reload button has no UIVirtualButton"));
    relay->Construct(rig.flags);
    rig.Down(0, kShoot);
    EXPECT_FALSE(rig.flags->GetShoot());
}

// A held state ends wherever the finger lifts, so both cases give true then false. The click is
// the stricter of the two events: it needs the release to be on the button as well.
TEST(UIVirtualButton, ReportsHeldStateAndClicksOnlyWhenReleasedOnItself) {
    struct Case {
        const char* what;
        glm::vec2 releaseAt;
        int clicks;
    };
    const Case cases[] = {{"released on the button", kShoot, 1}, {"released elsewhere", kNowhere, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchRig rig;
        auto* button =
            TouchRig::Rect("Button", rig.canvas, kShoot, {100, 100})->gameObject()->AddComponent<UIVirtualButton>();
        std::vector<bool> states;
        int clicks = 0;
        button->buttonStateOutputEvent.Subscribe([&](bool s) { states.push_back(s); });
        button->buttonClickOutputEvent.Subscribe([&] { ++clicks; });
        rig.Down(0, kShoot);
        EXPECT_TRUE(button->IsHeld());
        rig.Move(0, c.releaseAt);
        rig.Up(0, c.releaseAt);
        EXPECT_FALSE(button->IsHeld());
        EXPECT_EQ(states, (std::vector<bool>{true, false}));
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST(UIVirtualButton, WithNoListenersAPressDoesNothing) {
    TouchRig rig;
    auto* button =
        TouchRig::Rect("Button", rig.canvas, kShoot, {100, 100})->gameObject()->AddComponent<UIVirtualButton>();
    rig.Down(0, kShoot);
    rig.Up(0, kShoot);
    // Calls both outputs by hand with nobody subscribed. Passing true only raises the event; being
    // held follows the finger, so IsHeld still reads false afterwards.
    button->OutputButtonStateValue(true);
    button->OutputButtonClickEvent();
    EXPECT_FALSE(button->IsHeld());
}

}  // namespace
