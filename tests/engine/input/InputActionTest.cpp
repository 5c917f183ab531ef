/*
 * Checks input actions from the JSON asset to the callbacks and values they produce. Key and mouse
 * events are queued on the input system and take effect in the next frame, which also evaluates
 * the enabled actions. Most tests therefore follow one pattern: subscribe, enable, queue, run a
 * frame, then compare the recorded event lines. Button, value and pass-through actions raise
 * different sequences of started, performed and canceled, and the expected lists spell these out.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionAsset.h"

using namespace engine;

namespace {
// A fixed step of one sixtieth of a second keeps the runs repeatable.
constexpr float kDt = 1.0f / 60.0f;

// The shape the game's own map has: one map, five actions, a 2-D composite of four keys.
const char* kPlayerMap = R"({
  "name": "PlayerNewInput",
  "maps": [ { "name": "Player", "id": "0b1e7c36-0000-4000-8000-000000000001",
    "actions": [
      { "name": "Move",   "type": "PassThrough", "id": "a1", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true },
      { "name": "Jump",   "type": "Button",      "id": "a2", "expectedControlType": "Button",  "processors": "", "interactions": "", "initialStateCheck": false },
      { "name": "MouseX", "type": "Value",       "id": "a3", "expectedControlType": "Axis",    "processors": "", "interactions": "", "initialStateCheck": true },
      { "name": "MouseY", "type": "PassThrough", "id": "a4", "expectedControlType": "Axis",    "processors": "", "interactions": "", "initialStateCheck": true },
      { "name": "Reload", "type": "Button",      "id": "a5", "expectedControlType": "Button",  "processors": "", "interactions": "", "initialStateCheck": false } ],
    "bindings": [
      { "name": "", "id": "b1", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "", "action": "Jump", "isComposite": false, "isPartOfComposite": false },
      { "name": "2D Vector", "id": "b2", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false },
      { "name": "up",    "id": "b3", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true },
      { "name": "down",  "id": "b4", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true },
      { "name": "left",  "id": "b5", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true },
      { "name": "right", "id": "b6", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true },
      { "name": "", "id": "b7", "path": "<Mouse>/delta/x", "interactions": "", "processors": "", "groups": "", "action": "MouseX", "isComposite": false, "isPartOfComposite": false },
      { "name": "", "id": "b8", "path": "<Mouse>/delta/y", "interactions": "", "processors": "", "groups": "", "action": "MouseY", "isComposite": false, "isPartOfComposite": false },
      { "name": "", "id": "b9", "path": "<Keyboard>/r", "interactions": "", "processors": "", "groups": "", "action": "Reload", "isComposite": false, "isPartOfComposite": false } ] } ],
  "controlSchemes": [] })";

// Member order matters: the input system needs the runtime, and the map pointer is taken from the
// asset. The asset is also destroyed before the runtime, since members go in reverse order.
struct ActionFixture : ::testing::Test {
    Runtime rt;
    InputSystem& in = InputSystem::Install(rt);
    std::unique_ptr<InputActionAsset> asset = InputActionAsset::FromJson(kPlayerMap);
    // Borrowed from the asset and invalid once the asset is destroyed. The flag makes a missing
    // map throw instead of giving null.
    InputActionMap* player = asset->FindActionMap("Player", true);
    std::vector<std::string> log;

    void Record(const char* actionName) {
        InputAction* a = player->FindAction(actionName, true);
        // The lambdas capture their own copies of the name, because they run long after this call
        // has returned.
        std::string n = actionName;
        a->started.Subscribe([this, n](const InputAction::CallbackContext&) { log.push_back(n + ":started"); });
        a->performed.Subscribe([this, n](const InputAction::CallbackContext&) { log.push_back(n + ":performed"); });
        a->canceled.Subscribe([this, n](const InputAction::CallbackContext&) { log.push_back(n + ":canceled"); });
    }
    void Frame() { rt.Frame(kDt); }
};
}  // namespace

TEST_F(ActionFixture, LoadsMapsActionsAndBindingsInOrder) {
    EXPECT_EQ(asset->name(), "PlayerNewInput");
    std::vector<std::string> names;
    for (auto* a : asset->actions()) names.push_back(a->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Move", "Jump", "MouseX", "MouseY", "Reload"}));
    // The composite counts as a binding of its own beside its four parts: jump, composite, four
    // keys, two mouse axes and reload make 9.
    EXPECT_EQ(asset->bindings().size(), 9u);
    EXPECT_TRUE(asset->controlSchemes().empty());
    InputAction* found = nullptr;
    InputBinding mask;
    mask.path = "<Keyboard>/d";
    // The index runs over the whole list, starting at 0 with space. The composite is 1, then w, s
    // and a are 2 to 4, so d is 5.
    EXPECT_EQ(asset->FindBinding(mask, found), 5);
    EXPECT_EQ(found, asset->FindAction("Move"));
    // The asset accepts a path of map and action, and the map accepts an id in place of a name;
    // both lead to the same action.
    EXPECT_EQ(asset->FindAction("Player/Reload"), player->FindAction("a5"));
    EXPECT_TRUE(asset->Contains(found));
}

TEST_F(ActionFixture, MissingNamesFailClearly) {
    EXPECT_EQ(player->FindAction("Fire"), nullptr);
    EXPECT_EQ(asset->FindActionMap("UI"), nullptr);
    // Caught by hand instead of with EXPECT_THROW, so that the message can be checked for both the
    // action and the map.
    try {
        player->FindAction("Fire", true);
        // Reached only if the lookup did not throw.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Fire"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Player"), std::string::npos);
    }
    EXPECT_THROW(asset->FindActionMap("UI", true), std::invalid_argument);
    EXPECT_THROW(asset->FindAction("UI/Click", true), std::invalid_argument);
}

TEST(ActionAssetLoad, MalformedAssetsThrowWithTheReason) {
    // Pairs a faulty asset with text its error message must contain. The "A" and "a" row shows
    // that action names clash regardless of case.
    struct Case {
        const char* json;
        const char* mention;
    } cases[] = {
        {"{", "JSON"},
        {R"({"maps":[{"name":"P","actions":[{"name":"A","type":"Toggle"}]}]})", "Toggle"},
        {R"({"maps":[{"name":"P","actions":[],"bindings":[{"path":"<Keyboard>/w","action":"Ghost"}]}]})", "Ghost"},
        // Repeated names and members of the wrong type are the file's faults too, named as such.
        {R"({"maps":[{"name":"P"},{"name":"P"}]})", "\"P\" already exists"},
        {R"({"maps":[{"name":"P","actions":[{"name":"A"},{"name":"a"}]}]})", "\"a\" already exists"},
        {R"({"maps":[{"name":"P","actions":[{"name":"A","initialStateCheck":"yes"}]}]})", "\"initialStateCheck\""},
        {R"({"maps":[{"name":"P","actions":[{"name":"A"}],"bindings":[{"action":"A","isComposite":1}]}]})",
         "\"isComposite\""},
        {R"({"maps":[{"name":"P","actions":[{"name":"A","type":7}]}]})", "\"type\" must be a string"},
        {R"({"maps":[{"name":"P","actions":{"name":"A"}}]})", "\"actions\" must be an array"},
        {R"({"maps":[["P"]]})", "\"maps\" must be an object"},
        {R"({"maps":[],"controlSchemes":"KM"})", "\"controlSchemes\" must be an array"},
    };
    for (const auto& c : cases) {
        try {
            InputActionAsset::FromJson(c.json);
            // Records the failure without leaving the loop, so the remaining rows are still tried.
            // An exception that isn't a runtime_error, such as invalid_argument, is not caught
            // here and fails the test.
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

TEST_F(ActionFixture, CompositeCancelsOppositesAndNormalisesDiagonals) {
    asset->Enable();
    InputAction* move = player->FindAction("Move");
    // W and D give (1, 1), scaled to length 1 as (0.7071, 0.7071). W and S cancel to 0, so adding
    // D leaves (1, 0), which needs no scaling.
    struct Case {
        std::vector<KeyCode> keys;
        glm::vec2 expected;
    } cases[] = {
        {{KeyCode::W}, {0, 1}},
        {{KeyCode::A}, {-1, 0}},
        {{KeyCode::W, KeyCode::D}, {0.70710678f, 0.70710678f}},
        {{KeyCode::S, KeyCode::A}, {-0.70710678f, -0.70710678f}},
        {{KeyCode::W, KeyCode::S}, {0, 0}},
        {{KeyCode::W, KeyCode::S, KeyCode::D}, {1, 0}},
        {{KeyCode::UpArrow}, {0, 0}},  // arrows are not bound
    };
    for (const auto& c : cases) {
        for (KeyCode k : c.keys) in.QueueKeyDown(k);
        Frame();
        const glm::vec2 v = move->ReadValue<glm::vec2>();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5);
        // Losing focus releases the held keys, so the next row starts from nothing pressed. The
        // frame after it is needed for that to take effect.
        in.QueueFocusLost();
        Frame();
    }
    // Move holds a two-dimensional value, and reading it as another type throws instead of
    // converting.
    EXPECT_THROW(move->ReadValue<float>(), std::logic_error);
}

TEST_F(ActionFixture, ButtonPressAndReleaseFireOnce) {
    Record("Reload");
    asset->Enable();
    in.QueueKeyDown(KeyCode::R);
    Frame();
    EXPECT_TRUE(player->FindAction("Reload")->IsPressed());
    // Two more frames with the key held must add no events.
    Frame();
    Frame();
    in.QueueKeyUp(KeyCode::R);
    Frame();
    // Started and performed both come from the press, and canceled from the release.
    EXPECT_EQ(log, (std::vector<std::string>{"Reload:started", "Reload:performed", "Reload:canceled"}));
}

TEST_F(ActionFixture, NothingFiresBeforeEnableAndHeldButtonWaitsForRelease) {
    Record("Jump");
    in.QueueKeyDown(KeyCode::Space);
    Frame();
    EXPECT_TRUE(log.empty());
    asset->Enable();  // space already held: a button ignores it until released
    Frame();
    EXPECT_TRUE(log.empty());
    in.QueueKeyUp(KeyCode::Space);
    Frame();
    // Only this second press counts, since the release before it ended the wait.
    in.QueueKeyDown(KeyCode::Space);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Jump:started", "Jump:performed"}));
}

TEST_F(ActionFixture, InitialStateCheckReportsAHeldControl) {
    Record("Move");
    in.QueueKeyDown(KeyCode::D);
    Frame();
    asset->Enable();
    Frame();
    // Move asks for an initial state check, so the key held since before Enable is reported
    // without a new press. As a pass-through action it raises performed alone, with no started.
    EXPECT_EQ(log, std::vector<std::string>{"Move:performed"});
}

TEST_F(ActionFixture, ValueAndPassThroughDifferOnReturnToZero) {
    Record("MouseX");
    Record("MouseY");
    std::vector<float> yValues;
    // A second subscriber beside the recorder, which keeps the values as well as the order of
    // events.
    player->FindAction("MouseY")->performed.Subscribe(
        [&](const InputAction::CallbackContext& ctx) { yValues.push_back(ctx.ReadValue<float>()); });
    asset->Enable();
    // A mouse delta lasts for one frame, so movement has to be queued again for the next.
    in.QueueMouseDelta({4, 3});
    Frame();
    in.QueueMouseDelta({6, 3});  // y unchanged: pass-through does not repeat it
    Frame();
    Frame();  // mouse still: both return to zero
    // X goes 4, 6, 0: it starts and performs, performs again, then cancels. Y goes 3, 3, 0: it
    // performs on the two changes, and the return to zero is an ordinary performed event. Within a
    // frame, MouseX comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"MouseX:started", "MouseX:performed", "MouseY:performed",
                                             "MouseX:performed", "MouseX:canceled", "MouseY:performed"}));
    EXPECT_EQ(yValues, (std::vector<float>{3, 0}));
}

TEST_F(ActionFixture, DisableCancelsAnActionInProgress) {
    Record("Jump");
    asset->Enable();
    in.QueueKeyDown(KeyCode::Space);
    Frame();
    // Disabling the map disables its actions at once and cancels the jump in progress, without
    // waiting for a frame.
    player->Disable();
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(player->FindAction("Jump")->enabled());
    // The key is still physically held here, but a disabled action reads zero.
    EXPECT_FLOAT_EQ(player->FindAction("Jump")->ReadValue<float>(), 0.0f);
    in.QueueKeyUp(KeyCode::Space);
    Frame();
    // The later release reaches a disabled action, so there is one canceled event and not two.
    EXPECT_EQ(log, (std::vector<std::string>{"Jump:started", "Jump:performed", "Jump:canceled"}));
}

TEST_F(ActionFixture, DestroyedAssetLeavesNoEnabledActions) {
    // The count is shared by the whole process, so the test compares with the starting value
    // instead of assuming zero.
    const int before = InputAction::enabledCount();
    asset->Enable();
    EXPECT_EQ(InputAction::enabledCount(), before + 5);
    // Destroying an enabled asset must disable its five actions without a Disable call. The
    // fixture's map pointer is unusable from here on.
    asset.reset();
    EXPECT_EQ(InputAction::enabledCount(), before);
    Frame();  // nothing dangling is evaluated
}

TEST_F(ActionFixture, UnknownControlPathIsLoggedAndReadsZero) {
    // Must exist before the load, because the unknown path is reported while the asset is read,
    // not when it is enabled.
    LogCapture capture;
    auto other = InputActionAsset::FromJson(
        R"({"maps":[{"name":"P","actions":[{"name":"Look","type":"Value","expectedControlType":"Vector2"}],
            "bindings":[{"path":"<Gamepad>/rightStick","action":"Look"},{"path":"<Mouse>/delta","action":"Look"}]}]})");
    EXPECT_TRUE(capture.Contains("<Gamepad>/rightStick"));
    other->Enable();
    in.QueueMouseDelta({2, -1});
    Frame();
    // The unknown binding adds nothing and does not block the mouse binding on the same action, so
    // the queued delta comes through unchanged.
    EXPECT_EQ(other->FindAction("Look")->ReadValue<glm::vec2>(), glm::vec2(2, -1));
}
