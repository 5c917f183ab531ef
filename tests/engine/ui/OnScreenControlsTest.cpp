/*
 * Drives on-screen buttons and a virtual stick with queued mouse and finger input. Input takes
 * effect when Frame runs, and the tests then read the result through the static OnScreenButtons
 * lookup by name or from the stick itself. Press and release flags describe the latest frame only,
 * so they have to be read before the next Frame.
 */
#include "UiFixture.h"

#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenButtons.h"
#include "engine/ui/OnScreenStick.h"

using namespace engine;

namespace {
struct OnScreenFixture : UiFixture {
    // Puts the button on a 100 x 100 panel, whose Image gives the pointer something to hit. The
    // object's name doubles as the lookup name.
    OnScreenButton* MakeButton(const std::string& name, glm::vec2 min) {
        Image* img = Panel(name, canvasObj, min, {100, 100});
        auto* b = img->gameObject()->AddComponent<OnScreenButton>();
        b->buttonName = name;
        return b;
    }
};
}  // namespace

TEST_F(OnScreenFixture, ReleasedOnlyInTheFrameOfRelease) {
    MakeButton("GrenadeThrow", {0, 0});
    std::vector<bool> released;
    // Samples the flag right after each frame, so the vector holds one entry per frame and shows a
    // release that lasts too long as well as one that is missed.
    auto frame = [&] {
        Frame();
        released.push_back(OnScreenButtons::ReleasedThisFrame("GrenadeThrow"));
    };
    in.QueueFingerDown(0, {50, 50});
    frame();  // press
    EXPECT_TRUE(OnScreenButtons::IsHeld("GrenadeThrow"));
    frame();  // held
    frame();  // held
    in.QueueFingerUp(0, {50, 50});
    frame();  // release
    frame();
    EXPECT_EQ(released, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_FALSE(OnScreenButtons::ReleasedThisFrame("NoSuchButton"));
}

TEST_F(OnScreenFixture, ReleaseCountsWhereverThePointerIsLifted) {
    MakeButton("Fire", {0, 0});
    in.QueueFingerDown(2, {50, 50});
    Frame();
    // The finger leaves the button, which ends at 100, before it lifts. A release therefore
    // belongs to the button that took the press, unlike a click.
    in.QueueFingerMove(2, {500, 500});
    Frame();
    in.QueueFingerUp(2, {500, 500});
    Frame();
    EXPECT_TRUE(OnScreenButtons::ReleasedThisFrame("Fire"));
}

TEST_F(OnScreenFixture, DisabledButtonTakesNoPressAndReportsNoRelease) {
    OnScreenButton* b = MakeButton("HealthPack", {0, 0});
    EXPECT_TRUE(OnScreenButtons::SetEnabled("HealthPack", false));
    EXPECT_FALSE(b->enabled());
    MouseClick({50, 50});
    EXPECT_FALSE(OnScreenButtons::ReleasedThisFrame("HealthPack"));
    // Disabled while held, then enabled again: the old press is forgotten.
    OnScreenButtons::SetEnabled("HealthPack", true);
    in.QueueMouseMoveTo({50, 50});
    in.QueueMouseButton(0, true);
    Frame();
    OnScreenButtons::SetEnabled("HealthPack", false);
    // No Frame runs between the two calls, so the press has to be dropped by the switch itself. An
    // update that looked at the state once per frame would see no change.
    OnScreenButtons::SetEnabled("HealthPack", true);
    in.QueueMouseButton(0, false);
    Frame();
    EXPECT_FALSE(OnScreenButtons::ReleasedThisFrame("HealthPack"));
    // The result tells whether a button of that name was found.
    EXPECT_FALSE(OnScreenButtons::SetEnabled("Missing", true));
}

TEST_F(OnScreenFixture, ReleaseInTheSameFrameAsThePressCounts) {
    MakeButton("GrenadeBuy", {0, 0});
    MouseClick({50, 50});  // up the frame after down
    EXPECT_TRUE(OnScreenButtons::ReleasedThisFrame("GrenadeBuy"));
    // Down and up are both handled in a single frame, so both flags must be set together after it.
    in.QueueFingerDown(0, {50, 50});
    in.QueueFingerUp(0, {50, 50});
    Frame();
    EXPECT_TRUE(OnScreenButtons::ReleasedThisFrame("GrenadeBuy"));
    EXPECT_TRUE(OnScreenButtons::PressedThisFrame("GrenadeBuy"));
}

namespace {
// Builds a stick whose touch area is the left half of the screen, with a base that appears under
// the finger and a knob inside it.
struct StickFixture : UiFixture {
    OnScreenStick* stick = nullptr;
    RectTransform* base = nullptr;
    RectTransform* knob = nullptr;
    void SetUp() override {
        Image* area = Panel("StickArea", canvasObj, {0, 0}, {400, 600});
        // A fully transparent area still has to receive touches.
        area->color = {0, 0, 0, 0};
        base = Rect("Base", area->gameObject(), {0, 0}, {300, 300});
        // With a centred pivot, position() is the middle of the base and can be compared directly
        // with the finger.
        base->pivot = {0.5f, 0.5f};
        base->gameObject()->AddComponent<Image>();
        knob = GameObject::Create("Knob", base->transform())->AddComponent<RectTransform>();
        knob->sizeDelta = {80, 80};
        knob->gameObject()->AddComponent<Image>();
        stick = area->gameObject()->AddComponent<OnScreenStick>();
        stick->background = base;
        stick->knob = knob;
        stick->radius = 150;
        stick->Awake();  // fields set after the component woke, as a template's builder would not
    }
};
}  // namespace

TEST_F(StickFixture, PressPlacesTheStickAndDragMovesTheKnobWithinItsRadius) {
    // The base stays hidden until a press places it.
    EXPECT_FALSE(base->gameObject()->activeSelf());
    in.QueueFingerDown(0, {200, 300});
    Frame();
    EXPECT_TRUE(base->gameObject()->activeSelf());
    EXPECT_NEAR(base->position().x, 200, 1e-3);
    EXPECT_NEAR(base->position().y, 300, 1e-3);
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));

    // Axes are the finger's offset from the press point (200, 300) divided by the radius of 150,
    // limited to length 1. The last finger is off by (-300, 400), a length of 500, so the
    // direction is (-0.6, 0.8) and the knob sits at 150 times that, (-90, 120).
    struct Case {
        glm::vec2 finger;
        glm::vec2 axes;
        glm::vec2 knobOffset;
    } cases[] = {
        {{275, 300}, {0.5f, 0}, {75, 0}},
        {{200, 150}, {0, -1}, {0, -150}},
        {{600, 300}, {1, 0}, {150, 0}},  // 400 px away: clamped to the radius
        {{200 - 300, 300 + 400}, {-0.6f, 0.8f}, {-90, 120}},
    };
    for (const auto& c : cases) {
        in.QueueFingerMove(0, c.finger);
        Frame();
        EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-4);
        EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-4);
        EXPECT_NEAR(knob->anchoredPosition.x, c.knobOffset.x, 1e-3);
        EXPECT_NEAR(knob->anchoredPosition.y, c.knobOffset.y, 1e-3);
    }
    // Lifting far outside the area still ends the hold and recentres the knob.
    in.QueueFingerUp(0, {-100, 700});
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    EXPECT_EQ(knob->anchoredPosition, glm::vec2(0.0f));
    EXPECT_FALSE(base->gameObject()->activeSelf());
}

TEST_F(StickFixture, OnlyThePlacingFingerMovesIt) {
    in.QueueFingerDown(0, {100, 100});
    Frame();
    in.QueueFingerDown(1, {150, 100});  // a second finger in the area
    // If this finger counted, it would push the stick sideways, so a zero direction proves it is
    // ignored.
    in.QueueFingerMove(1, {250, 100});
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    in.QueueFingerUp(1, {250, 100});
    Frame();
    // Lifting the second finger must not let go of the stick either.
    EXPECT_TRUE(stick->isHeld());
    // 75 px above the press point is half the radius.
    in.QueueFingerMove(0, {100, 175});
    Frame();
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4);
}

TEST_F(StickFixture, ATouchOutsideTheAreaDoesNotTakeIt) {
    // The area ends at x = 400.
    in.QueueFingerDown(0, {600, 300});
    Frame();
    EXPECT_FALSE(stick->isHeld());
}
