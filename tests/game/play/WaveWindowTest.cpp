// A wave of "Level 1" in a real window: the player turns to the nearest zombie and holds still
// while it comes; the picture shows it in its colours, on the street. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Campaign.h"
#include "ShooterDriver.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerMain.h"
#include "tests/e2e/GameWindow.h"
#include "tests/e2e/ScreenImage.h"
#include "tests/game/architecture/GameHarness.h"
#include "tests/game/architecture/PlayStart.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

engine::Transform* FindDeep(engine::Transform* t, const std::string& name) {
    if (!t) return nullptr;
    if (t->gameObject()->name() == name) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* found = FindDeep(t->GetChild(i), name)) return found;
    return nullptr;
}

TEST(WaveWindow, TheZombiesOfAWaveAreDrawnInTheirColours) {
    std::string why;
    if (!e2e::DisplayReachable(why)) GTEST_SKIP() << why;
    harness::Game game("wave-window");
    e2e::GameWindow window;
    ASSERT_TRUE(game.BootToGameLoop());
    ASSERT_TRUE(window.Open(*game.rt));
    // Without the tutorial, which would stop the game and cover the street.
    harness::DismissTutorial(*game.rt, kDt);

    // Aims, never fires: the zombie keeps coming until it stands close in front of the camera.
    auto* player = game.Find<CodeBase::Player::PlayerMain>();
    play::EmptyTheGuns(*player);
    play::ShooterDriver driver(player, kDt);
    driver.tuning.range = 0.0f;
    engine::GameObject* zombie = nullptr;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        driver.Step();
        window.Step(kDt);
        engine::Camera* cam = engine::Camera::main();
        zombie = cam ? harness::NearestZombie(cam->transform()->position()) : nullptr;
        if (zombie && glm::distance(zombie->transform()->position(), cam->transform()->position()) < 7.0f) break;
    }
    ASSERT_NE(zombie, nullptr);

    const std::string path = window.Shot("wave-in-progress");
    ASSERT_FALSE(path.empty());
    e2e::Image8 img(path);
    ASSERT_NE(img.data, nullptr);
    std::printf("wave in progress: %s\n", path.c_str());

    // The zombies' grey-green skin round the skull the camera looks at.
    engine::Transform* skull = FindDeep(zombie->transform(), "Skull");
    ASSERT_NE(skull, nullptr);
    const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(skull->position());
    ASSERT_GT(at.z, 0.0f);
    int skin = 0;
    for (int y = static_cast<int>(at.y) - 15; y <= static_cast<int>(at.y) + 15; ++y)
        for (int x = static_cast<int>(at.x) - 15; x <= static_cast<int>(at.x) + 15; ++x) {
            if (x < 0 || y < 0 || x >= img.w || y >= img.h) continue;
            const glm::ivec3 p = img.At(x, y);
            if (p.g > p.r + 5 && p.g > p.b + 15 && p.g > 70) ++skin;
        }
    EXPECT_GT(skin, 60) << "no skin near " << at.x << "," << at.y;
}

}  // namespace
