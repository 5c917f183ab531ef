#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A finger down at (x, y) at `frame`, moved through `path` a frame a point, and up after it.
void Touch(nlohmann::json& events, int finger, int frame, float x, float y, int holdFrames,
           std::initializer_list<std::pair<float, float>> path = {}) {
    events.push_back({{"frame", frame}, {"type", "touchBegin"}, {"finger", finger}, {"x", x}, {"y", y}});
    int at = frame;
    for (const auto& [px, py] : path)
        events.push_back({{"frame", ++at}, {"type", "touchMove"}, {"finger", finger}, {"x", px}, {"y", py}});
    events.push_back({{"frame", frame + holdFrames}, {"type", "touchEnd"}, {"finger", finger}});
}

}  // namespace

// "Level 1" through its first wave on the touch controls alone, from the command line: in the
// 1280x720 headless screen a finger taps START once the curtain has gone, holds FIRE for half a
// second, taps HEAL and JUMP, pushes the stick to the right and forward onto the save pad (which
// saves what the hero carries) and drags on the look area. The save shows the shots and the heal,
// the pose shows the walk and the turn, the analytics the wave cleared.
TEST(Touch, LevelOnesFirstWaveIsPlayedOnTheTouchControlsFromTheCommandLine) {
    const auto dir = e2e::FreshDataDir("touch");
    nlohmann::json events = nlohmann::json::array();
    Touch(events, 0, 240, 640, 115, 2);    // START, at the tutorial's foot
    Touch(events, 1, 300, 1130, 170, 30);  // FIRE: five rounds of the rifle
    Touch(events, 2, 340, 1005, 400, 2);   // HEAL
    Touch(events, 2, 350, 1160, 380, 2);   // JUMP
    // The stick, under the left thumb: deflected by (92, 38) of its 100 px reach, toward the pad in
    // the alley mouth east of the start.
    Touch(events, 3, 380, 250, 250, 54, {{342, 288}});
    Touch(events, 4, 500, 800, 400, 11,
          {{805, 400},
           {810, 400},
           {815, 400},
           {820, 400},
           {825, 400},
           {830, 400},
           {835, 400},
           {840, 400},
           {845, 400},
           {850, 400}});
    const auto script = dir / "touch.json";
    std::ofstream(script) << nlohmann::json{{"events", events}}.dump();

    const auto r = e2e::RunGame("--headless --touch --frames 3000 --seed 1 --input " + e2e::Quote(script.string()) +
                                " --data-dir " + e2e::Quote(dir.string()));
    ASSERT_EQ(r.status, 0) << r.output;

    const std::string analytics = ReadAll(dir / "analytics.jsonl");
    EXPECT_NE(analytics.find("\"End Tutorial\""), std::string::npos) << analytics;
    EXPECT_NE(analytics.find("\"End: Wave: 1\""), std::string::npos) << analytics;

    const auto prefs = nlohmann::json::parse(ReadAll(dir / "prefs.json"), nullptr, false);
    ASSERT_TRUE(prefs.contains("Progress")) << "the save pad saved";
    const auto progress = nlohmann::json::parse(prefs["Progress"].get<std::string>());
    EXPECT_EQ(progress["AmmoData"]["RifleMagazineAmmo"], 25) << "FIRE shot";
    EXPECT_EQ(progress["AmmunitionData"]["HealhPacks"], 2) << "HEAL used a pack";

    EXPECT_NE(r.output.find("SetJump"), std::string::npos) << "JUMP pressed";
    EXPECT_NE(r.output.find("\nTrue\n"), std::string::npos) << "and the hero took off";
    const auto at = r.output.rfind("Player pose: position ");
    ASSERT_NE(at, std::string::npos);
    float x = 0, y = 0, z = 0, yaw = 0;
    ASSERT_EQ(std::sscanf(r.output.c_str() + at, "Player pose: position %f %f %f yaw %f", &x, &y, &z, &yaw), 4);
    EXPECT_NEAR(x, 12.0f, 1.5f) << "on the save pad";
    EXPECT_NEAR(z, -7.0f, 1.5f);
    EXPECT_NEAR(yaw, 10.0f, 0.5f) << "50 px of drag at 0.2 degrees a pixel";
}
