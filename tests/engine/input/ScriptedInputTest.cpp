#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct ScriptFixture : ::testing::Test {
    Runtime rt;
    InputSystem& in = InputSystem::Install(rt);
    ScriptedInput* script = nullptr;

    void Load(const std::string& json) {
        auto s = std::make_unique<ScriptedInput>();
        std::string error;
        ASSERT_TRUE(s->Parse(json, error)) << error;
        script = s.get();
        in.AddSource(std::move(s));
    }
};
}  // namespace

TEST_F(ScriptFixture, KeysLandOnTheirFrames) {
    Load(R"({"events":[{"frame":2,"type":"keyDown","key":"w"},{"frame":4,"type":"keyUp","key":"w"}]})");
    std::vector<int> downFrames, heldFrames, upFrames;
    for (int f = 0; f < 6; ++f) {
        rt.Frame(kDt);
        if (Input::GetKeyDown(KeyCode::W)) downFrames.push_back(f);
        if (Input::GetKey(KeyCode::W)) heldFrames.push_back(f);
        if (Input::GetKeyUp(KeyCode::W)) upFrames.push_back(f);
    }
    EXPECT_EQ(downFrames, std::vector<int>{2});
    EXPECT_EQ(heldFrames, (std::vector<int>{2, 3}));
    EXPECT_EQ(upFrames, std::vector<int>{4});
    EXPECT_TRUE(script->finished());
}

TEST_F(ScriptFixture, TimedEventsWaitForTheirTime) {
    Load(R"([{"time":0.5,"type":"mouseMove","x":640,"y":360}])");
    int firstFrame = -1;
    for (int f = 0; f < 60 && firstFrame < 0; ++f) {
        rt.Frame(kDt);
        if (Input::mousePosition() == glm::vec2(640, 360)) firstFrame = f;
    }
    EXPECT_EQ(firstFrame, 30);  // frame 30 starts at 0.5 s
}

TEST_F(ScriptFixture, ClickPressesThenReleasesNextFrame) {
    Load(R"({"events":[{"frame":1,"type":"click","x":100,"y":80}]})");
    rt.Frame(kDt);
    EXPECT_FALSE(Input::GetMouseButton(0));
    rt.Frame(kDt);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 80));
    rt.Frame(kDt);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(script->finished());
}

TEST_F(ScriptFixture, TouchesDeltasAndSupportFlag) {
    Load(R"({"events":[
        {"frame":0,"type":"touchSupported","value":true},
        {"frame":0,"type":"touchBegin","finger":1,"x":200,"y":150},
        {"frame":1,"type":"touchMove","finger":1,"x":230,"y":150},
        {"frame":2,"type":"touchEnd","finger":1},
        {"frame":2,"type":"mouseDelta","dx":12,"dy":-4}]})");
    rt.Frame(kDt);
    EXPECT_TRUE(Input::touchSupported());
    ASSERT_EQ(Input::touchCount(), 1);
    rt.Frame(kDt);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 0));
    rt.Frame(kDt);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(230, 150));  // end without x/y stays put
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(12, -4));
}

TEST(ScriptedInputParse, RejectsBadScriptsWithAReason) {
    struct Case {
        const char* json;
        const char* mention;
    } cases[] = {
        {"not json", "JSON"},
        {R"({"steps":[]})", "events"},
        {R"([{"type":"keyDown","key":"w"}])", "frame"},
        {R"([{"frame":1,"type":"jump"}])", "jump"},
        {R"([{"frame":1,"type":"keyDown","key":"banana"}])", "banana"},
        {R"([{"frame":1,"type":"touchBegin"}])", "finger"},
        {R"([{"frame":-2,"type":"mouseUp"}])", "frame"},
    };
    for (const auto& c : cases) {
        ScriptedInput s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}

TEST(ScriptedInputParse, LoadsFromFileAndReportsMissingFile) {
    const std::string path = std::string(SB_BINARY_DIR) + "/scripted_input_test.json";
    {
        std::ofstream(path) << R"({"events":[{"frame":0,"type":"wheel","dy":1}]})";
    }
    ScriptedInput s;
    std::string error;
    EXPECT_TRUE(s.Load(path, error)) << error;
    EXPECT_EQ(s.steps().size(), 1u);
    EXPECT_FALSE(s.Load(path + ".missing", error));
    EXPECT_NE(error.find(".missing"), std::string::npos);
}
