/*
 * Checks the player's input map at three levels: the shape of the shipped asset, the values and
 * events it yields for simulated keys, and the errors raised for a definition the game cannot use.
 * The fixture installs an input system on a runtime, builds the map and enables it, after which
 * tests queue keys and run a frame to have them processed. The tests outside the fixture build
 * maps straight from JSON text and need no runtime, since a bad definition is rejected in the
 * constructor.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "game/player/PlayerNewInput.h"

using engine::KeyCode;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Members are destroyed in reverse order, so the map goes before the input system's runtime. Keep
// the runtime first when adding members.
struct InputMapFixture : ::testing::Test {
    engine::Runtime rt;
    engine::InputSystem& in = engine::InputSystem::Install(rt);
    std::unique_ptr<PlayerNewInput> map;

    void SetUp() override {
        // The root must be set before the map is built, because a map made without text takes its
        // definition from the assets. It is shared state, so TearDown resets it for later tests.
        engine::Resources::SetRoot(SB_ASSET_DIR);
        map = std::make_unique<PlayerNewInput>();
        map->Enable();
    }
    void TearDown() override { engine::Resources::ResetRoot(); }
    // Queues the keys together and runs one frame, so they go down at the same time. They stay
    // down; a caller that goes on with other keys has to queue the releases itself.
    void Hold(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) in.QueueKeyDown(k);
        rt.Frame(kDt);
    }
};

TEST_F(InputMapFixture, TheAssetHasOneMapOfFiveActionsAndNineBindings) {
    EXPECT_EQ(map->asset()->name(), "PlayerNewInput");
    EXPECT_TRUE(map->controlSchemes().empty());
    std::vector<std::string> names;
    for (auto* action : map->GetEnumerator()) names.push_back(action->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Move", "Jump", "MouseX", "MouseY", "Reload"}));
    EXPECT_EQ(map->Player().Move()->type(), engine::InputActionType::PassThrough);
    EXPECT_EQ(map->Player().MouseX()->type(), engine::InputActionType::Value);
    EXPECT_TRUE(map->Player().MouseY()->initialStateCheck());
    EXPECT_FALSE(map->Player().Jump()->initialStateCheck());

    std::vector<std::string> paths;
    // A set drops duplicates, so collecting the ids of the map, its nine bindings and its five
    // actions must leave 15 entries. Two equal ids would leave 14.
    std::set<std::string> ids{map->Player().Get()->id()};
    for (const auto& b : map->bindings()) {
        paths.push_back(b.path);
        ids.insert(b.id);
    }
    for (auto* action : map->GetEnumerator()) ids.insert(action->id());
    // Bindings keep their own order, which differs from that of the actions: Jump's key comes
    // first, and the 2DVector composite stands directly before its four parts.
    EXPECT_EQ(paths, (std::vector<std::string>{"<Keyboard>/space", "2DVector", "<Keyboard>/w", "<Keyboard>/s",
                                               "<Keyboard>/a", "<Keyboard>/d", "<Mouse>/delta/x",
                                               "<Mouse>/delta/y", "<Keyboard>/r"}));
    EXPECT_EQ(ids.size(), 1u + 9u + 5u);  // every identifier is distinct
}

TEST_F(InputMapFixture, MoveComposesTheFourKeys) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        glm::vec2 want;
    };
    // Opposite keys cancel to zero, and W with D gives a vector of length 1, not 1.41, so a
    // diagonal is no faster.
    const Case cases[] = {
        {{KeyCode::W}, {0, 1}},
        {{KeyCode::A}, {-1, 0}},
        {{KeyCode::W, KeyCode::D}, {0.70710677f, 0.70710677f}},
        {{KeyCode::W, KeyCode::S}, {0, 0}},
    };
    for (const auto& c : cases) {
        Hold(c.keys);
        const glm::vec2 v = map->Player().Move()->ReadValue<glm::vec2>();
        EXPECT_NEAR(v.x, c.want.x, 1e-4f);
        EXPECT_NEAR(v.y, c.want.y, 1e-4f);
        // Releasing the keys and running a frame returns Move to rest, so that no key carries over
        // into the next case.
        for (KeyCode k : c.keys) in.QueueKeyUp(k);
        rt.Frame(kDt);
    }
}

TEST_F(InputMapFixture, ReloadIsAButton) {
    int performed = 0, canceled = 0;
    map->Player().Reload()->performed.Subscribe([&](const auto&) { ++performed; });
    map->Player().Reload()->canceled.Subscribe([&](const auto&) { ++canceled; });
    Hold({KeyCode::R});
    // The key stays down for three more frames without another performed event: there is one per
    // press, and the cancel comes with the release.
    rt.RunFrames(3);
    in.QueueKeyUp(KeyCode::R);
    rt.Frame(kDt);
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(canceled, 1);
}

// Records the callbacks in the order they arrive. Jump also notes its phase, so a test can see
// which part of a press a receiver was given.
struct Receiver : PlayerNewInput::IPlayerActions {
    std::vector<std::string> calls;
    void OnMove(const PlayerNewInput::CallbackContext&) override { calls.push_back("Move"); }
    void OnJump(const PlayerNewInput::CallbackContext& c) override {
        calls.push_back(c.canceled() ? "Jump canceled" : c.started() ? "Jump started" : "Jump performed");
    }
    void OnMouseX(const PlayerNewInput::CallbackContext&) override { calls.push_back("MouseX"); }
    void OnMouseY(const PlayerNewInput::CallbackContext&) override { calls.push_back("MouseY"); }
    void OnReload(const PlayerNewInput::CallbackContext&) override { calls.push_back("Reload"); }
};

TEST_F(InputMapFixture, SetCallbacksKeepsOneSetOfHandlers) {
    Receiver first, second;
    auto actions = map->Player();
    actions.SetCallbacks(&first);
    // Setting the same receiver twice must not register it twice; the press below would then be
    // recorded as four calls instead of two.
    actions.SetCallbacks(&first);
    Hold({KeyCode::Space});
    EXPECT_EQ(first.calls, (std::vector<std::string>{"Jump started", "Jump performed"}));

    // The handlers change hands while Space is down. The new receiver gets just the cancel from
    // the release, and the old one stays at two calls.
    actions.SetCallbacks(&second);
    in.QueueKeyUp(KeyCode::Space);
    rt.Frame(kDt);
    EXPECT_EQ(first.calls.size(), 2u);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"Jump canceled"}));

    // Null detaches the receiver without a successor. This also matters for lifetime: both
    // receivers are locals and are gone before the fixture's map is.
    actions.SetCallbacks(nullptr);
    Hold({KeyCode::Space, KeyCode::W});
    EXPECT_EQ(second.calls.size(), 1u);
    for (auto* action : map->GetEnumerator()) {
        EXPECT_FALSE(action->started.HasSubscribers()) << action->name();
        EXPECT_FALSE(action->performed.HasSubscribers()) << action->name();
        EXPECT_FALSE(action->canceled.HasSubscribers()) << action->name();
    }
}

TEST(PlayerNewInputText, AMissingActionIsNamed) {
    // Move is present and valid, so the first action missing is Jump, and the message has to name
    // it.
    const std::string text = R"({"name":"PlayerNewInput","maps":[{"name":"Player","actions":[
        {"name":"Move","type":"PassThrough","expectedControlType":"Vector2"}],"bindings":[]}],"controlSchemes":[]})";
    try {
        PlayerNewInput map(text);
        // Reached only if the constructor accepted the text. The failure returns from the test and
        // does not throw by default, so the handler below does not hide it.
        FAIL() << "expected a missing action to throw";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Jump"), std::string::npos) << e.what();
    }
}

// The player reads Move as a vector and the mouse axes as numbers; a map declaring them otherwise
// once threw out of the frame at the first mouse movement.
TEST(PlayerNewInputText, AnActionTheGameCannotReadAsDeclaredIsNamed) {
    struct Case {
        const char* action;
        const char* controlType;
        const char* mention;  // nullptr: the map is usable
    } cases[] = {
        {"MouseX", "Vector2", "\"MouseX\" must have the control type Button or Axis"},
        {"MouseY", "Vector2", "\"MouseY\""},
        {"Move", "Axis", "\"Move\" must have the control type Vector2"},
        {"Move", "Button", "\"Move\""},
        {"Move", "", nullptr},  // Any reads as both
        {"MouseX", "Button", nullptr},
    };
    for (const auto& c : cases) {
        std::string actions;
        for (const char* name : {"Move", "Jump", "MouseX", "MouseY", "Reload"}) {
            const bool changed = std::string(name) == c.action;
            // The action under test gets the case's control type, while the others keep a readable
            // one: Vector2 for Move, Axis for the rest. A rejection can then be due only to the
            // changed action.
            const std::string type = changed ? c.controlType : std::string(name) == "Move" ? "Vector2" : "Axis";
            actions += std::string(actions.empty() ? "" : ",") + R"({"name":")" + name +
                       R"(","type":"Value","expectedControlType":")" + type + "\"}";
        }
        const std::string text = R"({"maps":[{"name":"Player","actions":[)" + actions + "]}]}";
        if (!c.mention) {
            // These texts have no bindings or control schemes, so accepting them also shows that
            // both may be left out.
            EXPECT_NO_THROW(PlayerNewInput map(text)) << c.action << " " << c.controlType;
            continue;
        }
        try {
            PlayerNewInput map(text);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.action << " as " << c.controlType << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

}  // namespace
