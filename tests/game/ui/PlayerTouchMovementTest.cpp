// The self-contained floating stick: placed by a finger on the left half, dragged, released; and
// gone from the finger callbacks once disabled or destroyed.
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>

#include "TouchRig.h"
#include "engine/input/FingerTracking.h"
#include "game/ui/FloatingJoystik.h"
#include "game/ui/PlayerTouchMovement.h"

using namespace touchtest;
using CodeBase::UI::FloatingJoystik;
using CodeBase::UI::PlayerTouchMovement;

namespace {

// The stick's graphics on the canvas (anchored at the screen's lower left, so its anchored
// position is a screen point) and the movement on an object of its own.
struct StickRig : TouchRig {
    FloatingJoystik* stick = nullptr;
    engine::RectTransform* knob = nullptr;
    PlayerTouchMovement* movement = nullptr;

    StickRig() {
        auto* stickObject = engine::GameObject::Create("Stick", canvas->transform());
        auto* rect = stickObject->AddComponent<engine::RectTransform>();
        // With both anchors at the same corner, the anchored position is an offset from that
        // corner.
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
        stick = stickObject->AddComponent<FloatingJoystik>();
        auto* knobObject = engine::GameObject::Create("Knob", stickObject->transform());
        knob = knobObject->AddComponent<engine::RectTransform>();
        // The knob starts off its centre, so a test that later finds it at zero knows the movement
        // put it there.
        knob->anchoredPosition = {12.0f, -7.0f};
        stick->knob = knob;
        stickObject->SetActive(false);

        // The movement sits apart from the stick's object because that object is inactive until a
        // finger lands; on it, the movement would not be running to hear the finger.
        movement = engine::GameObject::Create("TouchMovement")->AddComponent<PlayerTouchMovement>();
        movement->joystick = stick;
    }

    glm::vec2 StickAt() const { return stick->GetRectTransform()->anchoredPosition; }
    bool Shown() const { return stick->gameObject()->activeSelf(); }
    bool Held() const { return movement->GetMovementFinger().has_value(); }
    // The finger events are shared by the whole program, so this needs no rig instance and counts
    // every listener there is. With one movement running it gives 3, one for each event.
    static int Subscribers() {
        return engine::FingerTracking::onFingerDown.SubscriberCount() +
               engine::FingerTracking::onFingerMove.SubscriberCount() +
               engine::FingerTracking::onFingerUp.SubscriberCount();
    }
};

TEST(PlayerTouchMovement, TheStickIsPlacedWhollyOnScreen) {
    struct Case {
        glm::vec2 p, expected;
    };
    // Default size 300: the centre keeps 150 pixels from the left, bottom and top edges.
    const Case cases[] = {
        {{400, 360}, {400, 360}}, {{20, 360}, {150, 360}},  {{400, 20}, {400, 150}},
        {{400, 700}, {400, 570}}, {{10, 715}, {150, 570}},  {{1270, 360}, {1270, 360}},  // no clamp on the right
        {{150, 150}, {150, 150}}, {{400, 570}, {400, 570}},
    };
    StickRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_EQ(rig.movement->ClampStartPosition(c.p), c.expected);
    }
    // Each axis uses its own half size: x starts at 50, and y runs from 100 to 720 - 100 = 620.
    rig.movement->joystickSize = {100.0f, 200.0f};
    EXPECT_EQ(rig.movement->ClampStartPosition({10, 10}), glm::vec2(50, 100));
    EXPECT_EQ(rig.movement->ClampStartPosition({10, 710}), glm::vec2(50, 620));
}

// The screen is 1280 wide, so the dividing line is at 640, and the line itself still belongs to
// the stick.
TEST(PlayerTouchMovement, AFingerOnTheLeftHalfTakesTheStickThereAndOneOnTheRightNever) {
    struct Case {
        const char* what;
        glm::vec2 at;
        bool takes;
    };
    const Case cases[] = {
        {"left half", {300, 300}, true},
        {"the middle line", {640, 300}, true},
        {"just right of it", {641, 300}, false},
        {"right half", {1000, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StickRig rig;
        rig.movement->joystickSize = {240.0f, 260.0f};
        rig.Down(0, c.at);
        EXPECT_EQ(rig.Held(), c.takes);
        EXPECT_EQ(rig.Shown(), c.takes);
        if (!c.takes) continue;
        // With a size of 240 by 260 the margins are 120 and 130. Both accepted points lie inside
        // them, so the stick lands exactly under the finger, and with no push yet the movement is
        // zero.
        EXPECT_EQ(rig.StickAt(), c.at);
        EXPECT_EQ(rig.stick->GetRectTransform()->sizeDelta, glm::vec2(240.0f, 260.0f));
        EXPECT_EQ(rig.movement->GetMovementAmount(), glm::vec2(0.0f));
    }
}

// The knob may travel half the stick's size, 150 pixels. The push {300, -400} is 500 long, so it
// is scaled by 150 / 500 to {90, -120}: the direction is kept and only the length is cut. Divided
// by 150, that gives a movement of {0.6, -0.8}, of length 1.
TEST(PlayerTouchMovement, TheKnobFollowsTheFingerUpToTheStickEdge) {
    struct Case {
        const char* what;
        glm::vec2 by;
        glm::vec2 knob;
    };
    const Case cases[] = {
        {"inside", {75, 0}, {75, 0}},           {"diagonally inside", {-30, 40}, {-30, 40}},
        {"400 pixels up", {0, 400}, {0, 150}},  {"far down and right", {300, -400}, {90, -120}},
        {"back to the centre", {0, 0}, {0, 0}},
    };
    StickRig rig;
    const glm::vec2 centre{300, 360};
    rig.Down(0, centre);
    // One finger goes through all the cases without lifting. Each offset is taken from the centre,
    // so a result must not depend on the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.Move(0, centre + c.by);
        EXPECT_NEAR(rig.knob->anchoredPosition.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(rig.knob->anchoredPosition.y, c.knob.y, 1e-3f);
        const glm::vec2 amount = rig.movement->GetMovementAmount();
        EXPECT_NEAR(amount.x, c.knob.x / 150.0f, 1e-5f);
        EXPECT_NEAR(amount.y, c.knob.y / 150.0f, 1e-5f);
        EXPECT_LE(glm::length(amount), 1.0f + 1e-5f);
    }
}

TEST(PlayerTouchMovement, OnlyTheHoldingFingerMovesOrReleasesIt) {
    StickRig rig;
    rig.Down(0, {300, 360});
    rig.Move(0, {300, 435});
    // This finger would take the stick if it were free. While finger 0 holds it, neither the
    // stick's place nor the amount, 75 / 150 = 0.5 upwards, may change.
    rig.Down(1, {200, 200});  // also on the left half
    rig.Move(1, {500, 500});
    EXPECT_EQ(rig.StickAt(), glm::vec2(300, 360));
    EXPECT_EQ(rig.movement->GetMovementAmount(), glm::vec2(0.0f, 0.5f));
    rig.Up(1, {500, 500});
    EXPECT_TRUE(rig.Held());
    EXPECT_EQ(rig.movement->GetMovementFinger()->fingerId, 0);

    rig.Up(0, {300, 435});
    EXPECT_FALSE(rig.Held());
    EXPECT_FALSE(rig.Shown());
    EXPECT_EQ(rig.knob->anchoredPosition, glm::vec2(0.0f));
    EXPECT_EQ(rig.movement->GetMovementAmount(), glm::vec2(0.0f));
    // Free again: the next finger takes it where it lands.
    rig.Down(1, {100, 500});
    // The finger lands at x = 100, inside the left margin, so the stick is placed at 150.
    EXPECT_EQ(rig.StickAt(), glm::vec2(150, 500));
    EXPECT_EQ(rig.movement->GetMovementFinger()->fingerId, 1);
}

// The knob's reach is half the size and the movement is a share of that reach. With a size of zero
// that share would be a division by zero, so the result has to be plain zero and not NaN, which
// would fail the comparison.
TEST(PlayerTouchMovement, AStickOfNoSizeGivesNoDirection) {
    StickRig rig;
    rig.movement->joystickSize = {0.0f, 0.0f};
    rig.Down(0, {300, 360});
    rig.Move(0, {400, 360});
    EXPECT_EQ(rig.movement->GetMovementAmount(), glm::vec2(0.0f));
    EXPECT_EQ(rig.knob->anchoredPosition, glm::vec2(0.0f));
}

// The movement outlives its stick and still hears the fingers. It must refuse the press outright,
// or the move and release after it would work on a destroyed object.
TEST(PlayerTouchMovement, WithoutItsStickAFingerIsNotTaken) {
    StickRig rig;
    engine::Object::Destroy(rig.stick->gameObject());
    rig.Frames();
    rig.Down(0, {300, 360});
    rig.Move(0, {300, 460});
    rig.Up(0, {300, 460});
    EXPECT_FALSE(rig.Held());
    EXPECT_EQ(rig.movement->GetMovementAmount(), glm::vec2(0.0f));
}

TEST(PlayerTouchMovement, DisabledOrDestroyedItIsNoLongerCalledAndLetsGo) {
    struct Case {
        const char* what;
        std::function<void(StickRig&)> remove;
    };
    const Case cases[] = {
        {"disabled", [](StickRig& r) { r.movement->SetEnabled(false); }},
        {"deactivated", [](StickRig& r) { r.movement->gameObject()->SetActive(false); }},
        {"destroyed", [](StickRig& r) { engine::Object::Destroy(r.movement); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StickRig rig;
        // Finger tracking is switched on by the movement being enabled, and it takes one handler
        // for each of the three events.
        EXPECT_TRUE(engine::FingerTracking::enabled());
        EXPECT_EQ(StickRig::Subscribers(), 3);
        rig.Down(0, {300, 360});
        rig.Move(0, {300, 500});
        c.remove(rig);
        rig.Frames();
        EXPECT_EQ(StickRig::Subscribers(), 0);
        // The stick is a separate object that stays active by itself, so it is hidden only if the
        // movement puts it away on leaving. The finger is still down at this point.
        EXPECT_FALSE(rig.Shown());
        EXPECT_EQ(rig.knob->anchoredPosition, glm::vec2(0.0f));
        rig.Up(0, {300, 500});
        // A fresh finger on the left half, which would have brought the stick up before the
        // removal.
        rig.Down(1, {200, 300});
        EXPECT_FALSE(rig.Shown());
    }
}

TEST(PlayerTouchMovement, EnabledAgainItFollowsFingersOnce) {
    StickRig rig;
    rig.movement->SetEnabled(false);
    rig.movement->SetEnabled(true);
    // The count is what exposes a second set of handlers. The movement below would come out as 75
    // / 150 = 0.5 either way, since handling the same finger position twice changes nothing.
    EXPECT_EQ(StickRig::Subscribers(), 3);
    rig.Down(0, {300, 360});
    rig.Move(0, {375, 360});
    EXPECT_EQ(rig.movement->GetMovementAmount(), glm::vec2(0.5f, 0.0f));
}

TEST(FloatingJoystik, TakesItsRectangleAndStaysAloneOnItsObject) {
    TouchRig rig;
    engine::LogCapture log;
    auto* g = engine::GameObject::Create("Stick", rig.canvas->transform());
    auto* first = g->AddComponent<FloatingJoystik>();
    ASSERT_NE(first->GetRectTransform(), nullptr) << "a rectangle is added when there is none";
    EXPECT_EQ(first->GetRectTransform(), g->GetComponent<engine::RectTransform>());
    // The second component is reported as soon as it is added but leaves only when a frame has
    // passed, so the count is taken after Frames(). The first one stays, and with it any reference
    // already held to it.
    auto* second = g->AddComponent<FloatingJoystik>();
    EXPECT_TRUE(log.ContainsError("FloatingJoystik: one per object"));
    rig.Frames();
    EXPECT_EQ(g->GetComponents<FloatingJoystik>().size(), 1u);
    EXPECT_EQ(g->GetComponent<FloatingJoystik>(), first);
    (void)second;
}

}  // namespace
