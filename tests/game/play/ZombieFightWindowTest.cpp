// Drawn in a real window: a zombie of the smallest size attacking the player fills the crosshair
// of a level view with its head.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Campaign.h"
#include "ShooterDriver.h"
#include "content/enemies/EnemyContent.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/enemies/EnemyZombie.h"
#include "game/enemies/EnemyZombieAnimator.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"
#include "tests/e2e/GameWindow.h"
#include "tests/e2e/ScreenImage.h"
#include "tests/game/architecture/GameHarness.h"
#include "tests/game/architecture/PlayStart.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
using namespace CodeBase;

TEST(ZombieFightWindow, ASmallZombieAttackingThePlayerFillsTheCrosshair) {
    std::string why;
    if (!e2e::DisplayReachable(why)) GTEST_SKIP() << why;
    harness::Game game("fight-window");
    e2e::GameWindow window;
    ASSERT_TRUE(game.BootToGameLoop());
    ASSERT_TRUE(window.Open(*game.rt));
    harness::DismissTutorial(*game.rt, kDt);
    play::SilenceTheTowers(game);
    for (engine::GameObject* z : game.rt->FindGameObjectsWithTag("Enemy")) engine::Object::Destroy(z);
    auto* player = game.Find<Player::PlayerMain>();
    ASSERT_NE(player, nullptr);
    play::EmptyTheGuns(*player);
    const glm::vec3 start = player->transform()->position();
    Enemy::EnemyZombie* zombie =
        play::SpawnZombie(game, Enemy::ZombieType::zombieDef_01, {start.x + 1.0f, 0.0f, start.z - 8.0f}, 3.0f, 0.6f);
    ASSERT_NE(zombie, nullptr);
    engine::GameObject* made = zombie->gameObject();
    int swings = 0;
    zombie->enemyZombieAnimator->OnAnimAttack.Subscribe(zombie, [&swings] { ++swings; });

    // The driver turns the view to the zombie at the eyes' own height: level, as a player faces
    // what comes at it. It holds no fire.
    play::ShooterDriver driver(player, kDt);
    driver.tuning.range = 0.0f;
    for (int frame = 0; frame < 60 * 20 && swings < 2; ++frame) {
        driver.tuning.aimHeight = engine::Camera::main()->transform()->position().y - made->transform()->position().y;
        player->playerHealth->AddHealth(1000.0f);
        driver.Step();
        window.Step(kDt);
    }
    ASSERT_GE(swings, 2) << "it never came to swing at the player";
    EXPECT_NEAR(player->playerLook->GetPitch(), 0.0f, 3.0f) << "not a level view";

    const std::string path = window.Shot("zombie-attacking");
    ASSERT_FALSE(path.empty());
    std::printf("a zombie attacking the player: %s\n", path.c_str());
    e2e::Image8 img(path);
    ASSERT_NE(img.data, nullptr);
    // Its grey-green skin about the crosshair (the reticle's own marks are white), in the shade
    // of its own head.
    const int cx = img.w / 2, cy = img.h / 2;
    int skin = 0;
    for (int y = cy - 20; y <= cy + 20; ++y)
        for (int x = cx - 20; x <= cx + 20; ++x) {
            const glm::ivec3 p = img.At(x, y);
            if (p.g > p.r + 8 && p.g > p.b + 8 && p.g > 50) ++skin;
        }
    EXPECT_GT(skin, 800) << "no zombie skin about the crosshair";
}

}  // namespace
