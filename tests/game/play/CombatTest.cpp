#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Campaign.h"
#include "ShooterDriver.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/LoseGameManager.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/player/PlayerHealth.h"
#include "tests/game/architecture/GameHarness.h"
#include "tests/game/architecture/PlayStart.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
using CodeBase::Enemy::Spawners::EnemySpawnerManager;

// What the wave manager and the lose conditions said, in order.
struct Watch {
    std::vector<std::string> waves;
    std::vector<int> left;
    int ended = 0;
    int lost = 0;
    int busDied = 0;

    void Attach(harness::Game& game) {
        auto* hub = game.Find<CodeBase::Infrastructure::LevelServices>();
        ASSERT_NE(hub, nullptr);
        EnemySpawnerManager* waves = hub->EnemySpawnerManager;
        ASSERT_NE(waves, nullptr);
        waves->OnStartWave.Subscribe([this](const std::string& name) { this->waves.push_back(name); });
        waves->OnEnemyAmountChanged.Subscribe([this](int n) { left.push_back(n); });
        waves->OnEndWave.Subscribe([this] { ++ended; });
        hub->LoseGameManager->OnLoseGame.Subscribe([this] { ++lost; });
        auto* bus = game.Find<CodeBase::Logic::SurvivorBus::SurvivorBusMain>();
        ASSERT_NE(bus, nullptr);
        bus->HealthSystem->OnDied.Subscribe([this] { ++busDied; });
    }
};

// The scripted player stands by the bus, turns to the nearest zombie and holds fire: wave 1
// of "Level 1" is cleared, every kill is counted off, and wave 2 comes after its countdown.
TEST(Combat, TheScriptedShooterClearsWaveOneAndWaveTwoFollowsItsCountdown) {
    harness::Game game("combat-clear");
    ASSERT_TRUE(harness::BootToPlay(*game.rt, kDt));
    Watch watch;
    watch.Attach(game);
    // The level's start already spawned wave 1 before the watch was attached.
    auto* waves = game.Find<CodeBase::Infrastructure::LevelServices>()->EnemySpawnerManager;
    const int first = waves->GetEnemyAmount();
    ASSERT_GT(first, 0);
    EXPECT_EQ(waves->GetWaveName(), "Wave: 1");

    play::ShooterDriver driver(game.Find<CodeBase::Player::PlayerMain>(), kDt);
    int frame = 0;
    for (; frame < 60 * 90 && watch.ended == 0; ++frame) {
        driver.Step();
        game.rt->Frame(kDt);
    }
    ASSERT_EQ(watch.ended, 1) << "wave 1 was not cleared in 90 s";
    std::printf("wave 1 cleared after %.1f s\n", frame * kDt);
    EXPECT_EQ(watch.lost, 0);
    // Counted off one by one down to 0.
    ASSERT_EQ(static_cast<int>(watch.left.size()), first);
    for (int i = 0; i < first; ++i) EXPECT_EQ(watch.left[i], first - 1 - i);

    // The next-wave countdown (5 s), then wave 2.
    const int endFrame = frame;
    for (; frame < endFrame + 60 * 7 && watch.waves.empty(); ++frame) game.rt->Frame(kDt);
    ASSERT_EQ(watch.waves.size(), 1u);
    EXPECT_EQ(watch.waves[0], "Wave: 2");
    EXPECT_NEAR((frame - endFrame) * kDt, 5.0f, 0.1f);
    EXPECT_GT(waves->GetEnemyAmount(), 0);
}

// Nobody shoots: the player-chasers of wave 1 kill the player and the level is lost.
TEST(Combat, WithNobodyShootingThePlayerDiesAndTheLevelIsLost) {
    harness::Game game("combat-lose");
    ASSERT_TRUE(harness::BootToPlay(*game.rt, kDt));
    // "Nobody shoots" means the bus's towers and turret too.
    play::SilenceTheTowers(game);
    Watch watch;
    watch.Attach(game);
    for (int frame = 0; frame < 60 * 120 && watch.lost == 0; ++frame) game.rt->Frame(kDt);
    EXPECT_EQ(watch.lost, 1);
    EXPECT_EQ(watch.busDied, 0);
}

// Nobody shoots and the player is kept alive: the bus zombies of the next wave break the bus.
TEST(Combat, WithNobodyShootingTheBusZombiesBreakTheBus) {
    harness::Game game("combat-bus");
    ASSERT_TRUE(harness::BootToPlay(*game.rt, kDt));
    play::SilenceTheTowers(game);
    Watch watch;
    watch.Attach(game);
    auto* player = game.Find<CodeBase::Player::PlayerMain>();
    // Waves 2 to 4 at once: their bus zombies, the steady ones of wave 4 among them, go for the bus
    // (an agro one may turn to the player when it passes close).
    auto* waves = game.Find<CodeBase::Infrastructure::LevelServices>()->EnemySpawnerManager;
    for (int i = 0; i < 3; ++i) waves->StartWave();
    for (int frame = 0; frame < 60 * 600 && watch.busDied == 0; ++frame) {
        player->playerHealth->AddHealth(1000.0f);
        game.rt->Frame(kDt);
    }
    EXPECT_EQ(watch.busDied, 1);
    EXPECT_EQ(watch.lost, 0);
}

}  // namespace
