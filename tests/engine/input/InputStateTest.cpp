/*
 * Queues platform-style events on an InputSystem, advances the Runtime one frame, and checks what
 * the static Input reads report. Queued events are applied by the frame, so a read placed before
 * Frame() still sees the previous state. Edge reads and deltas describe just the latest frame,
 * which is why many tests step an extra frame to see them clear. The later tests cover key names
 * and the finger callbacks, which travel a separate path from the polled reads.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Core.h"
#include "engine/input/FingerTracking.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
// At this step an axis that moves 3 units per second changes by 0.05 per frame; the smoothing
// expectations below rest on that.
constexpr float kDt = 1.0f / 60.0f;

// Member order matters: `in` is initialised from `rt`, so `rt` must be declared first. GoogleTest
// builds a new fixture for each test, so held keys and touches do not carry over.
struct InputFixture : ::testing::Test {
    Runtime rt;
    InputSystem& in = InputSystem::Install(rt);
    void Frame() { rt.Frame(kDt); }
};
}  // namespace

// A Runtime exists here but nothing is installed into it, so each read has to fall back to a
// neutral value.
TEST(InputWithoutSystem, ReadsAsNothingPressed) {
    Runtime rt;
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0.0f));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputFixture, InstallIsIdempotent) { EXPECT_EQ(&InputSystem::Install(rt), &in); }

// A down edge needs a change from up to down. The second key down arrives while the key is held,
// so it keeps GetKey true without raising GetKeyDown again.
TEST_F(InputFixture, KeyEdgesLastOneFrame) {
    in.QueueKeyDown(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    in.QueueKeyDown(KeyCode::Space);  // auto-repeat from the platform
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    in.QueueKeyUp(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

// The key is up both before and after this frame, so comparing held state between frames would
// miss the tap. Both edges must be reported even though GetKey is false.
TEST_F(InputFixture, TapWithinOneFrameShowsBothEdges) {
    in.QueueKeyDown(KeyCode::Alpha3);
    in.QueueKeyUp(KeyCode::Alpha3);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha3));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Alpha3));
    EXPECT_FALSE(Input::GetKey(KeyCode::Alpha3));
    // The digit row and the keypad are separate keys, although both carry a 3.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Keypad3));
}

TEST_F(InputFixture, ReadsAreStableWithinAFrame) {
    // Events queued mid-frame (e.g. by a platform callback) wait for the next frame.
    Frame();
    in.QueueKeyDown(KeyCode::R);
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
}

// Opposite keys cancel (A and D give -1 + 1 = 0), while two keys for the same direction do not add
// up: S with DownArrow gives -1, not -2.
TEST_F(InputFixture, RawAxesFromLettersAndArrows) {
    struct Case {
        std::vector<KeyCode> held;
        float h, v;
    } cases[] = {
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::W, KeyCode::RightArrow}, 1, 1},
        {{KeyCode::S, KeyCode::DownArrow}, 0, -1},
    };
    for (const auto& c : cases) {
        for (KeyCode k : c.held) in.QueueKeyDown(k);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.h);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.v);
        // Releases whatever this row held; without it the next row would start with these keys
        // still down.
        in.QueueFocusLost();
        Frame();
    }
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Sideways"), 0.0f);
}

// Full deflection takes 1 / 0.05 = 20 frames, so the 30-frame loops leave room to reach the end
// value and show that it is not overshot.
TEST_F(InputFixture, SmoothedAxisEasesAndSnapsOnReversal) {
    in.QueueKeyDown(KeyCode::D);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f * kDt, 1e-5);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    in.QueueKeyUp(KeyCode::D);
    // Queued together with the release of D, so no frame passes with neither key held. Easing down
    // from +1 would read 0.95 here; the expected value is -0.05.
    in.QueueKeyDown(KeyCode::A);
    Frame();
    // Reversal starts from 0, not from +1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f * kDt, 1e-5);
    in.QueueKeyUp(KeyCode::A);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputFixture, MouseMoveDeltaAndButtons) {
    // Gets a frame of its own so that the next frame's delta is measured from a known position.
    in.QueueMouseMoveTo({100, 50});
    Frame();
    in.QueueMouseMoveTo({110, 45});
    // Applied on top of the move queued before it: (110, 45) + (5, 5) = (115, 50). The frame's
    // delta is the sum of both, (115, 50) - (100, 50) = (15, 0).
    in.QueueMouseDelta({5, 5});
    in.QueueMouseButton(0, true);
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(115, 50));
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(15, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
    Frame();
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0.0f));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    in.QueueMouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// GetTouch takes a position in the current list, not a finger id: finger 3 is at index 0 and
// finger 5 at index 1. A finished touch stays listed for one frame so its last phase can be read,
// then drops out.
TEST_F(InputFixture, TouchPhasesOverFrames) {
    in.QueueFingerDown(3, {10, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    in.QueueFingerMove(3, {25, 12});
    in.QueueFingerDown(5, {400, 300});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(15, 2));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));
    in.QueueFingerUp(3, {25, 12});
    in.QueueFingerCancel(5);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// A touch has a single phase per frame, so the release is held back until the next frame. Keys
// differ: a tap within one frame shows both edges at once.
TEST_F(InputFixture, QuickTapReportsBeganThenEnded) {
    in.QueueFingerDown(0, {50, 60});
    in.QueueFingerUp(0, {50, 60});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, FocusLossReleasesEverything) {
    in.QueueKeyDown(KeyCode::W);
    in.QueueMouseButton(0, true);
    Frame();
    // Held keys and buttons must end with a normal up edge, not just vanish, so code waiting for a
    // release still sees one.
    in.QueueFocusLost();
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputFixture, TouchSupportedIsSettableAndCursorResets) {
    EXPECT_FALSE(Input::touchSupported());
    Input::SetTouchSupported(true);
    EXPECT_TRUE(Input::touchSupported());
    // The lock state is static and outlives any one system. It is set before `fresh` is
    // constructed, so the change back to None can only come from the constructor.
    Cursor::lockState = CursorLockMode::Locked;
    InputSystem fresh;  // a new system starts with the cursor free
    EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
}

TEST(KeyNames, RoundTripAndAliases) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"w", KeyCode::W},          {"W", KeyCode::W},          {"1", KeyCode::Alpha1},
                 {"space", KeyCode::Space},  {"escape", KeyCode::Escape}, {"enter", KeyCode::Return},
                 {"leftShift", KeyCode::LeftShift}, {"upArrow", KeyCode::UpArrow}, {"numpad4", KeyCode::Keypad4},
                 {"f12", KeyCode::F12},      {"nonsense", KeyCode::None}};
    for (const auto& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    // Each code must have a name that leads back to it; two codes sharing one name would fail
    // here.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(static_cast<KeyCode>(k))), static_cast<KeyCode>(k)) << k;
}

TEST_F(InputFixture, FingerCallbacksOnlyWhileTrackingIsOn) {
    std::vector<std::string> calls;
    auto* owner = GameObject::Create("listener");
    // Builds a callback that logs event, finger id and whole-number x, such as "move0@20". The
    // inner lambda copies `what` because it outlives this call, but refers to `calls`, which must
    // outlive the callbacks.
    auto rec = [&](const char* what) {
        return [&calls, what](const Finger& f) {
            calls.push_back(std::string(what) + std::to_string(f.fingerId) + "@" + std::to_string(int(f.screenPosition.x)));
        };
    };
    FingerTracking::onFingerDown.Subscribe(owner, rec("down"));
    FingerTracking::onFingerMove.Subscribe(owner, rec("move"));
    FingerTracking::onFingerUp.Subscribe(owner, rec("up"));
    in.QueueFingerDown(0, {10, 10});
    Frame();
    EXPECT_TRUE(calls.empty());
    // Finger 0 went down before this point, so its down is never reported, yet its later move and
    // up are. The cancelled finger 1 arrives as an ordinary up.
    FingerTracking::Enable();
    in.QueueFingerMove(0, {20, 10});
    in.QueueFingerDown(1, {300, 10});
    Frame();
    in.QueueFingerUp(0, {25, 10});
    in.QueueFingerCancel(1);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"move0@20", "down1@300", "up0@25", "up1@300"}));
    Object::Destroy(owner);
    Frame();
    in.QueueFingerDown(2, {5, 5});
    Frame();
    EXPECT_EQ(calls.size(), 4u);  // a destroyed listener is not called
}
