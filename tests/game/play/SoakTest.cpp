#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Campaign.h"

namespace {

using Clock = std::chrono::steady_clock;

// The waves the soak plays; SB_SOAK_WAVES asks for another count (at least 3).
int SoakWaves() {
    const char* text = std::getenv("SB_SOAK_WAVES");
    if (!text) return 20;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    return (end && *end == '\0' && n >= 3 && n <= 1000) ? static_cast<int>(n) : 20;
}

// The scripted player plays the real levels for twenty waves: it clears "Level 1", goes on into
// "Level 2", lets the zombies through in its third wave twice so that the level restarts through
// the lose screen, clears it, and goes on from its win into "Level 1" again. The memory in use at the end of the last
// wave is within a tenth of what it was at the end of wave 2: levels loaded again and again, and hundreds of zombies,
// ragdolls, pickups and tracers made and destroyed, leave nothing behind.
TEST(Soak, TwentyWavesAcrossBothLevelsWithRestartsKeepTheMemoryFlat) {
    const int waves = SoakWaves();
    // A stored game with reserves for the whole soak: the shop is not what is soaked here.
    harness::Game game("soak", [] { play::StoreProgress({0, 0, 9000, 30, 900, 8, 20, 20}); });
    ASSERT_TRUE(game.BootToGameLoop());
    engine::Log::SetConsoleEnabled(false);
    play::Campaign run(game);
    run.driver.tuning.wantsSave = false;  // keep the stored reserves for every restart

    std::size_t afterWave2 = 0, afterLast = 0, peak = 0;
    int cleared = 0;
    const auto start = Clock::now();
    // Counted at every wave cleared; the ragdolls and loot of that wave are still about.
    auto measure = [&] {
        ++cleared;
        const std::size_t now = play::AllocatedBytes();
        if (now > peak) peak = now;
        if (cleared == 2) afterWave2 = now;
        if (cleared == waves) afterLast = now;
        std::printf("wave %2d cleared (%s) at %.0f s of play, %.1f s: %.1f MB in use\n", cleared, run.level().c_str(),
                    run.frames * play::Campaign::kDt, std::chrono::duration<double>(Clock::now() - start).count(),
                    now / 1048576.0);
    };
    // In "Level 2", the third wave of its first two loads is let through: the player stops
    // shooting and the level is lost and restarted.
    int restartsWanted = 0;
    run.onWaveStarted = [&](int) {
        if (run.level() == "Level 2" && run.losses < 2 && run.waves() && run.waves()->GetWaveName() == "Wave: 3") {
            run.shoot = false;
            // The towers would hold the wave off by themselves: the player must fall.
            play::SilenceTheTowers(game);
            ++restartsWanted;
        } else {
            run.shoot = true;
        }
    };
    int seenCleared = 0;
    long frames = 0;
    const long budget = 60L * 60 * 60;  // an hour of play at most
    while (cleared < waves && frames < budget) {
        run.Frame();
        ++frames;
        for (; seenCleared < run.wavesCleared; ++seenCleared) measure();
        // A restart turns the player's gun back on.
        if (!run.shoot && run.losses > 0 && run.waves() && run.waves()->GetWaveName() == "Wave: 1") run.shoot = true;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("soak: %d waves cleared, %d started, %d losses, levels %zu, %.0f s of play in %.1f s; peak %.1f MB\n",
                cleared, run.wavesStarted, run.losses, run.levelsPlayed.size(), frames * play::Campaign::kDt, wall,
                peak / 1048576.0);
    engine::Log::SetConsoleEnabled(true);

    ASSERT_EQ(cleared, waves) << "the soak ran out of its frame budget";
    EXPECT_EQ(run.losses, restartsWanted);
    EXPECT_EQ(run.losses, 2) << "the restarts did not come";
    EXPECT_GE(run.driver.tally().restartClicks, 2);
    EXPECT_GE(run.levelsWon, 2) << "it did not go through both levels";
    EXPECT_GE(run.driver.tally().nextLevelClicks, 2);
    ASSERT_GT(afterWave2, 0u);
    // Less is no fault here: growth is.
    const double ratio = static_cast<double>(afterLast) / static_cast<double>(afterWave2);
    std::printf("memory after wave %d / after wave 2: %.3f\n", waves, ratio);
    EXPECT_LT(ratio, 1.10) << "memory after wave " << waves << ": " << afterLast
                           << " bytes, after wave 2: " << afterWave2;
}

}  // namespace
