#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameProcess.h"
#include "ScreenImage.h"

// The game in a real window: after the curtain has faded, the player looks down the road at the bus.
TEST(LevelScreenshot, ShowsTheLevelFromThePlayersEyes) {
    std::string why;
    if (!e2e::DisplayReachable(why)) GTEST_SKIP() << why;
    auto dir = e2e::FreshDataDir("level-shot");
    const std::string png = (dir / "level.png").string();
    // Space takes the tutorial away, once the level is up.
    const std::string input = (dir / "space.json").string();
    std::ofstream(input) << R"({"events":[{"frame":100,"type":"keyDown","key":"space"},)"
                            R"({"frame":101,"type":"keyUp","key":"space"}]})";
    auto r = e2e::RunGame("--frames 150 --seed 3 --screenshot " + e2e::Quote(png) + " --input " + e2e::Quote(input) +
                          " --data-dir " + e2e::Quote(dir.string()));
    ASSERT_EQ(r.status, 0) << r.output;
    e2e::Image8 img(png);
    ASSERT_NE(img.data, nullptr);
    ASSERT_EQ(img.w, 1280);
    ASSERT_EQ(img.h, 720);

    const glm::ivec3 sky = img.At(640, 700);
    EXPECT_GT(sky.b, sky.r + 40) << "sky at the top";
    const glm::ivec3 road = img.At(400, 40);
    EXPECT_LT(std::abs(road.r - road.b), 30) << "grey road at the bottom";
    EXPECT_LT(road.r, 120);
    int yellow = 0;  // the bus ahead
    for (int x = 560; x < 720; x += 4)
        for (int y = 300; y < 420; y += 4) {
            const glm::ivec3 p = img.At(x, y);
            if (p.r > 170 && p.g > 110 && p.b < 90) ++yellow;
        }
    EXPECT_GT(yellow, 100) << "the bus in the middle of the view";
}
