#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GameProcess.h"

namespace {

struct Pose {
    float x = 0, y = 0, z = 0, yaw = 0, pitch = 0;
};

// The last pose the player logged: the one it had when the game closed.
bool LastPose(const std::string& output, Pose& pose) {
    const std::string prefix = "Player pose: position ";
    const auto at = output.rfind(prefix);
    if (at == std::string::npos) return false;
    return std::sscanf(output.c_str() + at + prefix.size(), "%f %f %f yaw %f pitch %f", &pose.x, &pose.y, &pose.z,
                       &pose.yaw, &pose.pitch) == 5;
}

// "Level 1" puts the player at (0, 1, -12) facing +z. The script closes the tutorial with Space,
// clicks the street to take the cursor, holds W for half a second at
// frame 60, jumps at frame 100, and at frame 200 moves the mouse 100 px right and 50 px up.
TEST(Walk, TheScriptedPlayerWalksJumpsAndTurnsInLevelOne) {
    auto dir = e2e::FreshDataDir("walk");
    const std::string script = std::string(SB_SOURCE_DIR) + "/tests/e2e/walk.json";
    auto r = e2e::RunGame("--headless --frames 300 --seed 1 --input " + e2e::Quote(script) + " --data-dir " +
                          e2e::Quote(dir.string()));
    ASSERT_EQ(r.status, 0) << r.output;
    Pose pose;
    ASSERT_TRUE(LastPose(r.output, pose)) << r.output;

    // 30 frames at 15 units a second.
    EXPECT_NEAR(pose.x, 0.0f, 0.05f);
    EXPECT_NEAR(pose.z, -12.0f + 7.5f, 0.3f);
    // Back on the ground after the jump (the capsule's centre is 1 unit above its feet).
    EXPECT_NEAR(pose.y, 1.0f, 0.1f);
    EXPECT_NE(r.output.find("\nTrue\n"), std::string::npos) << "no take-off in the log";
    // 12 degrees per pixel per second over one 60th of a second.
    EXPECT_NEAR(pose.yaw, 20.0f, 0.1f);
    EXPECT_NEAR(pose.pitch, -10.0f, 0.1f);
}

}  // namespace
