/*
 * Checks scripted input at two levels: replayed through a running InputSystem, and parsed on its
 * own. The replay tests pass JSON to the fixture's Load, which parses it and hands the source to
 * the system; each rt.Frame() then plays the steps that are due, and the results are read through
 * Input. The parse tests need no Runtime and look directly at the stored steps and the error text.
 */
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
    // Non-owning: the InputSystem receives the source in Load, and this pointer is kept just to
    // ask whether the script has finished.
    ScriptedInput* script = nullptr;

    // Returns void because GoogleTest's ASSERT macros require it. A failed ASSERT leaves this
    // function alone, not the calling test, and `script` then stays null.
    void Load(const std::string& json) {
        auto s = std::make_unique<ScriptedInput>();
        std::string error;
        ASSERT_TRUE(s->Parse(json, error)) << error;
        // Must come before the move, after which `s` is empty.
        script = s.get();
        in.AddSource(std::move(s));
    }
};
}  // namespace

TEST_F(ScriptFixture, KeysLandOnTheirFrames) {
    Load(R"({"events":[{"frame":2,"type":"keyDown","key":"w"},{"frame":4,"type":"keyUp","key":"w"}]})");
    std::vector<int> downFrames, heldFrames, upFrames;
    // Script frames count from 0, so the first rt.Frame() plays frame 0 and `f` equals the
    // script's frame number. The key reads as held on 2 and 3 but not on 4, the frame of its
    // release.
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
    // The script is a bare array here; an object with an "events" array is accepted as well.
    Load(R"([{"time":0.5,"type":"mouseMove","x":640,"y":360}])");
    int firstFrame = -1;
    // The 60-frame cap ends the loop if the event never arrives, leaving -1 to fail the check
    // below.
    for (int f = 0; f < 60 && firstFrame < 0; ++f) {
        rt.Frame(kDt);
        if (Input::mousePosition() == glm::vec2(640, 360)) firstFrame = f;
    }
    EXPECT_EQ(firstFrame, 30);  // frame 30 starts at 0.5 s
}

TEST_F(ScriptFixture, ClickPressesThenReleasesNextFrame) {
    // One click step spans two frames: the move and press land on frame 1, the release on frame 2.
    // The script counts as finished once that release has played.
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
    // Stops the test here if there is no touch, since GetTouch(0) throws on an empty list.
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
        // A fragment the error must contain, so the wording around it is free to change.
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

// Many of the numbers sit just past a limit or would turn into something plausible if narrowed.
// 4294967297 is 2^32 + 1 and would become button 1 in 32 bits; 18446744073709551615 would become
// -1 as a signed 64-bit value. 1e39 and 3.5e38 fit a double but exceed the largest float, about
// 3.4028e38. A frame must be written as an integer, so even 3.0 is refused.
TEST(ScriptedInputParse, RefusesNumbersOutOfRangeOrNotFiniteNamingTheEventAndField) {
    // Each bad event sits after a good one, so the error must name index 1 and the field.
    struct Case {
        const char* event;
        // Includes the JSON quotes, so a lone letter such as x elsewhere in the message does not
        // count as a match.
        const char* field;
    } cases[] = {
        {R"({"frame":-1,"type":"mouseUp"})", "\"frame\""},
        {R"({"frame":2147483648,"type":"mouseUp"})", "\"frame\""},
        {R"({"frame":18446744073709551615,"type":"mouseUp"})", "\"frame\""},
        {R"({"frame":-9223372036854775808,"type":"mouseUp"})", "\"frame\""},
        {R"({"frame":2.5,"type":"mouseUp"})", "\"frame\""},
        {R"({"frame":3.0,"type":"mouseUp"})", "\"frame\""},
        {R"({"frame":"3","type":"mouseUp"})", "\"frame\""},
        {R"({"frame":null,"type":"mouseUp"})", "\"frame\""},
        {R"({"time":-0.5,"type":"mouseUp"})", "\"time\""},
        {R"({"time":1e300,"type":"mouseUp"})", "\"time\""},
        {R"({"time":"soon","type":"mouseUp"})", "\"time\""},
        {R"({"frame":1,"type":"mouseMove","x":1e39,"y":0})", "\"x\""},
        {R"({"frame":1,"type":"mouseMove","x":0,"y":"top"})", "\"y\""},
        {R"({"frame":1,"type":"mouseDelta","dx":-1e300})", "\"dx\""},
        {R"({"frame":1,"type":"mouseDelta","dy":null})", "\"dy\""},
        {R"({"frame":1,"type":"wheel","dy":true})", "\"dy\""},
        {R"({"frame":1,"type":"click","x":5,"y":5,"button":1.5})", "\"button\""},
        {R"({"frame":1,"type":"mouseDown","button":4294967297})", "\"button\""},
        {R"({"frame":1,"type":"mouseDown","button":-1})", "\"button\""},
        {R"({"frame":1,"type":"touchBegin","finger":2147483648,"x":1,"y":1})", "\"finger\""},
        {R"({"frame":1,"type":"touchBegin","finger":0.5,"x":1,"y":1})", "\"finger\""},
        {R"({"frame":1,"type":"touchMove","finger":0,"x":3.5e38,"y":1})", "\"x\""},
        {R"({"frame":1,"type":"touchSupported","value":3})", "\"value\""},
    };
    for (const auto& c : cases) {
        const std::string json = std::string(R"([{"frame":0,"type":"wheel","dy":1},)") + c.event + "]";
        // A new object for each case, so empty steps prove that the good event 0 was dropped along
        // with the bad one.
        ScriptedInput s;
        std::string error;
        EXPECT_FALSE(s.Parse(json, error)) << c.event;
        EXPECT_NE(error.find("event 1:"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_TRUE(s.steps().empty()) << c.event;  // nothing of a refused script is kept
    }
}

// Events without coordinates start from the mouse position the deltas before them reached, so
// deltas that carry it past a float would give them a position that is no number.
TEST(ScriptedInputParse, RefusesDeltasThatCarryTheMouseBeyondAFloat) {
    // The running position counts, not the single delta: 3e38 + 3e38 = 6e38 is too large for a
    // float, and the error names the delta that crosses the limit, not the click after it. In the
    // last case 3e38 - 3e38 returns to 0, so the script is accepted.
    struct Case {
        const char* json;
        const char* error;  // nullptr: the script is good
    } cases[] = {
        {R"([{"frame":0,"type":"mouseMove","x":3e38,"y":0},{"frame":1,"type":"mouseDelta","dx":3e38}])",
         "event 1: \"dx\" and \"dy\" move the mouse beyond"},
        {R"([{"frame":0,"type":"mouseDelta","dy":-3e38},{"frame":0,"type":"mouseDelta","dy":-3e38},
             {"frame":1,"type":"click"}])",
         "event 1: \"dx\" and \"dy\""},
        {R"([{"frame":0,"type":"mouseDelta","dx":3e38},{"frame":0,"type":"mouseDelta","dx":-3e38},
             {"frame":1,"type":"mouseMove"}])",
         nullptr},
    };
    for (const auto& c : cases) {
        ScriptedInput s;
        std::string error;
        const bool parsed = s.Parse(c.json, error);
        if (!c.error) {
            ASSERT_TRUE(parsed) << error;
            // The closing mouseMove has no coordinates and so takes the position the two deltas
            // left, 0.
            EXPECT_FLOAT_EQ(s.steps().back().event.position.x, 0.0f);
            continue;
        }
        EXPECT_FALSE(parsed) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The accepted side of the limits: 2147483647 is the largest 32-bit int, and 3.4e38 lies just
// below the largest float.
TEST(ScriptedInputParse, TakesTheEdgesOfTheRanges) {
    ScriptedInput s;
    std::string error;
    ASSERT_TRUE(s.Parse(R"([{"frame":2147483647,"type":"mouseDown","button":2},
                            {"time":0,"type":"mouseMove","x":-3.4e38,"y":3.4e38},
                            {"frame":0,"type":"touchBegin","finger":2147483647,"x":1.5,"y":-2},
                            {"frame":0,"type":"touchSupported","value":false}])",
                        error))
        << error;
    ASSERT_EQ(s.steps().size(), 4u);
    // Steps keep the order of the script: the event with the highest frame was written first and
    // stays at index 0.
    EXPECT_EQ(s.steps()[0].frame, 2147483647);
    EXPECT_EQ(s.steps()[0].event.button, 2);
    EXPECT_FLOAT_EQ(s.steps()[1].event.position.x, -3.4e38f);
    EXPECT_EQ(s.steps()[2].event.fingerId, 2147483647);
    EXPECT_FALSE(s.steps()[3].touchSupported);
}

TEST(ScriptedInputParse, LoadsFromFileAndReportsMissingFile) {
    const std::string path = std::string(SB_BINARY_DIR) + "/scripted_input_test.json";
    { std::ofstream(path) << R"({"events":[{"frame":0,"type":"wheel","dy":1}]})"; }
    ScriptedInput s;
    std::string error;
    EXPECT_TRUE(s.Load(path, error)) << error;
    EXPECT_EQ(s.steps().size(), 1u);
    // The same object is reused for both failing loads, so the final size check can show that
    // neither replaced the steps already loaded.
    EXPECT_FALSE(s.Load(path + ".missing", error));
    EXPECT_NE(error.find(".missing"), std::string::npos);
    // An endless device ends in an error rather than in all memory.
    EXPECT_FALSE(s.Load("/dev/zero", error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_EQ(s.steps().size(), 1u);  // the last good script stays
}
