/*
 * Checks which object a pointer hits and which handlers then hear about it. Hit testing is asked
 * directly through EventSystem::Raycast, while delivery is observed by queueing input, running
 * Frame and comparing a log of strings. PointerRecorder components write their tag and the event
 * to that log, with the finger number added for touches. A press fixes the object that will get
 * the matching up, and a click follows only if the release is on it too.
 */
#include "UiFixture.h"

#include "engine/input/Cursor.h"

using namespace engine;

namespace {
struct PointerFixture : UiFixture {
    std::vector<std::string> log;
    // All recorders share one log, so its order also shows the order between objects and between
    // components on one object.
    PointerRecorder* Recorder(GameObject* g, const std::string& tag) {
        auto* r = g->AddComponent<PointerRecorder>();
        r->log = &log;
        r->tag = tag;
        return r;
    }
    // Gives an empty string when nothing is hit, so a miss can be compared like a name.
    std::string HitName(glm::vec2 p) {
        Graphic* g = EventSystem::Raycast(p);
        return g ? g->gameObject()->name() : "";
    }
};
}  // namespace

TEST_F(PointerFixture, HitTestFindsTheTopmostRaycastTarget) {
    Panel("back", canvasObj, {0, 0}, {400, 400});
    Panel("front", canvasObj, {100, 100}, {100, 100});          // later sibling: on top
    // The label, the inactive panel and the disabled one all lie over the front panel at (120,
    // 120), and each must be passed over for its own reason.
    Panel("label", canvasObj, {100, 100}, {50, 50})->raycastTarget = false;
    auto* hidden = Panel("hidden", canvasObj, {100, 100}, {100, 100});
    hidden->gameObject()->SetActive(false);
    auto* disabled = Panel("disabled", canvasObj, {100, 100}, {100, 100});
    disabled->SetEnabled(false);
    GameObject* overlay = MakeCanvas("Overlay", 10);
    Panel("curtain", overlay, {300, 300}, {100, 100});
    // Made last but sorted lowest, so it is hit only where nothing else is, as at (500, 500).
    GameObject* under = MakeCanvas("Under", -5);
    Panel("ground", under, {0, 0}, {800, 600});

    struct Case {
        glm::vec2 p;
        const char* hit;
    } cases[] = {{{120, 120}, "front"}, {{50, 50}, "back"},     {{350, 350}, "curtain"},
                 {{500, 500}, "ground"}, {{250, 250}, "back"}};
    for (const auto& c : cases) EXPECT_EQ(HitName(c.p), c.hit) << c.p.x << "," << c.p.y;
    // Without the curtain the same point falls through to the panel on the lower canvas.
    overlay->SetActive(false);
    EXPECT_EQ(HitName({350, 350}), "back");
}

TEST_F(PointerFixture, CanvasGroupThatDoesNotBlockLetsPointersThrough) {
    Panel("back", canvasObj, {0, 0}, {400, 400});
    Image* fx = Panel("fx", canvasObj, {0, 0}, {400, 400});
    // A new group blocks by default, so adding it changes nothing yet.
    auto* group = fx->gameObject()->AddComponent<CanvasGroup>();
    EXPECT_EQ(HitName({10, 10}), "fx");
    group->blocksRaycasts = false;
    EXPECT_EQ(HitName({10, 10}), "back");
    group->SetEnabled(false);  // a disabled group has no say
    EXPECT_EQ(HitName({10, 10}), "fx");
}

TEST_F(PointerFixture, DownUpClickGoToEveryHandlerOnTheHitObject) {
    Image* img = Panel("btn", canvasObj, {100, 100}, {100, 50});
    Recorder(img->gameObject(), "a");
    Recorder(img->gameObject(), "b");
    Recorder(canvasObj, "canvas");  // the hit object has handlers: nothing bubbles further
    MouseClick({150, 120});
    // Each event reaches every handler on the object, in the order they were added, before the
    // next event starts.
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:down", "a:up", "b:up", "a:click", "b:click"}));
}

TEST_F(PointerFixture, EventsBubbleToTheFirstAncestorWithAHandler) {
    Image* btn = Panel("btn", canvasObj, {100, 100}, {100, 50});
    Recorder(btn->gameObject(), "btn");
    Image* icon = Panel("icon", btn->gameObject(), {0, 0}, {20, 20});  // child graphic, no handler
    (void)icon;
    // The icon's corner is the button's, at (100, 100), so this point hits the icon and the event
    // climbs to its parent.
    MouseClick({105, 105});
    EXPECT_EQ(log, (std::vector<std::string>{"btn:down", "btn:up", "btn:click"}));
}

TEST_F(PointerFixture, UpGoesToThePressedObjectAndClickNeedsBothOnIt) {
    Image* a = Panel("a", canvasObj, {0, 0}, {100, 100});
    Image* b = Panel("b", canvasObj, {200, 0}, {100, 100});
    Recorder(a->gameObject(), "a");
    Recorder(b->gameObject(), "b");
    in.QueueMouseMoveTo({50, 50});
    in.QueueMouseButton(0, true);
    Frame();
    // The move and the release fall in one frame, so the release is over b. It still goes to a,
    // without a click, and b hears nothing because it was not pressed.
    in.QueueMouseMoveTo({250, 50});
    in.QueueMouseButton(0, false);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up"}));
}

TEST_F(PointerFixture, FingersArePointersOfTheirOwn) {
    Image* left = Panel("left", canvasObj, {0, 0}, {400, 600});
    Image* right = Panel("right", canvasObj, {400, 0}, {400, 600});
    Recorder(left->gameObject(), "L");
    Recorder(right->gameObject(), "R");
    in.QueueFingerDown(0, {100, 100});
    in.QueueFingerDown(1, {600, 100});
    Frame();
    EXPECT_TRUE(ui.eventSystem().IsPointerOverGameObject(0));
    EXPECT_TRUE(ui.eventSystem().IsPointerOverGameObject(1));
    EXPECT_FALSE(ui.eventSystem().IsPointerOverGameObject(2));
    in.QueueFingerUp(1, {600, 100});
    // A cancelled finger gets its up, so handlers can let go, but no click. It is queued after the
    // other finger's release and is logged after it.
    in.QueueFingerCancel(0);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"L:down#0", "R:down#1", "R:up#1", "R:click#1", "L:up#0"}));
    EXPECT_FALSE(ui.eventSystem().IsPointerOverGameObject(1));  // lifted
}

TEST_F(PointerFixture, QuickTapWithinAFrameStillClicks) {
    Image* btn = Panel("btn", canvasObj, {0, 0}, {100, 100});
    Recorder(btn->gameObject(), "btn");
    in.QueueFingerDown(4, {10, 10});
    in.QueueFingerUp(4, {10, 10});
    // Both edges of the tap arrive in one frame, and neither may be lost.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"btn:down#4", "btn:up#4", "btn:click#4"}));
}

TEST_F(PointerFixture, MouseOverUiAndLockedCursor) {
    Panel("hud", canvasObj, {0, 0}, {100, 100});
    // Without an argument the question is about the mouse and not a finger.
    EXPECT_FALSE(ui.eventSystem().IsPointerOverGameObject());  // no mouse seen yet
    in.QueueMouseMoveTo({50, 50});
    Frame();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    in.QueueMouseMoveTo({500, 500});
    Frame();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    // The mouse goes back over the panel, so only the lock can make the answer false.
    in.QueueMouseMoveTo({50, 50});
    Cursor::lockState = CursorLockMode::Locked;
    Frame();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(PointerFixture, ButtonCallsListenersInOrderWhileInteractable) {
    Image* img = Panel("btn", canvasObj, {0, 0}, {100, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    std::vector<int> calls;
    button->onClick.Subscribe([&] { calls.push_back(1); });
    button->onClick.Subscribe([&] { calls.push_back(2); });
    MouseClick({50, 50});
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    // Three clicks are blocked in turn, by the button's own flag, by a group on an ancestor and by
    // the disabled component. Each time the other two conditions allow the click, so each is
    // tested alone.
    button->interactable = false;
    MouseClick({50, 50});
    button->interactable = true;
    auto* group = canvasObj->AddComponent<CanvasGroup>();
    group->interactable = false;
    MouseClick({50, 50});
    button->SetEnabled(false);
    group->interactable = true;
    MouseClick({50, 50});
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // A click gets through again, which shows that the blocked ones were not stored up.
    button->SetEnabled(true);
    MouseClick({50, 50});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(PointerFixture, DestroyedPressTargetGetsNoUp) {
    Image* img = Panel("btn", canvasObj, {0, 0}, {100, 100});
    Recorder(img->gameObject(), "btn");
    in.QueueMouseMoveTo({50, 50});
    in.QueueMouseButton(0, true);
    Frame();
    Object::Destroy(img->gameObject());
    // This frame passes with the button still down and its target destroyed, so the later release
    // has to find the target gone instead of using a stale pointer.
    Frame();
    in.QueueMouseButton(0, false);
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"btn:down"});
}
