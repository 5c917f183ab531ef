#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Campaign.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void Report(const play::Campaign& run, const char* what, Clock::time_point since) {
    const auto& t = run.driver.tally();
    std::printf(
        "%s: %.0f s of play in %.1f s; waves %d started, %d cleared; losses %d; reloads %d, switches %d, "
        "grenades %d, heals %d, loot walks %d, clicks %d (buy %d); %s\n",
        what, run.frames * play::Campaign::kDt, Seconds(since), run.wavesStarted, run.wavesCleared, run.losses,
        t.reloads, t.switches, t.grenades, t.heals, t.lootWalks, t.clicks, t.buyClicks,
        play::Describe(run.Live()).c_str());
}

constexpr long kLevelBudget = 60L * 60 * 20;  // 20 minutes of play per level

// The save zone is passed once gold came in, and the store holds what the player had then.
void ExpectSavedAtTheZone(const play::Campaign& run) {
    ASSERT_EQ(run.savedAt.size(), 1u);
    play::Amounts stored;
    ASSERT_TRUE(play::StoredAmounts(stored));
    EXPECT_EQ(stored, run.savedAt[0]) << "stored: " << play::Describe(stored)
                                      << "\nat the zone: " << play::Describe(run.savedAt[0]);
    EXPECT_GT(stored.gold, 0);
}

// Plays "Level 1" to its win; checks the waves and the save made at the save zone.
void ClearLevelOne(play::Campaign& run, Clock::time_point start) {
    const bool cleared = run.RunUntil([&] { return run.levelsWon >= 1 || run.losses > 0; }, kLevelBudget);
    Report(run, "Level 1", start);
    ASSERT_TRUE(cleared) << "Level 1 not cleared within its budget";
    ASSERT_EQ(run.losses, 0) << "lost Level 1";
    EXPECT_EQ(run.wavesStarted, 5);
    EXPECT_EQ(run.wavesCleared, 5);

    ExpectSavedAtTheZone(run);
    if (::testing::Test::HasFatalFailure()) return;
    play::Amounts stored;
    ASSERT_TRUE(play::StoredAmounts(stored));

    // Through the win screen's NEXT LEVEL button into the level its record names, which starts at
    // its wave 1.
    ASSERT_TRUE(run.RunUntil([&] { return run.levelLoads >= 2; }, 60L * 30));
    EXPECT_EQ(run.driver.tally().nextLevelClicks, 1);
    EXPECT_EQ(run.level(), "Level 2");
    EXPECT_EQ(run.waveLog.back(), "Level 2 Wave: 1");
    // The new level's readers got the record as saved: the gold of the save, not of the win.
    EXPECT_EQ(run.Live().gold, stored.gold);

    const auto& t = run.driver.tally();
    EXPECT_GT(t.reloads, 0);
    EXPECT_GT(t.lootWalks, 0);
    // A new game's rounds do not last the level: it bought more with the gold it earned.
    EXPECT_GT(t.buyClicks, 0);
}

// From a new game, with a fixed seed, the scripted player holds "Level 1" through its first three waves, reloading,
// switching guns, fetching the loot and walking through the save zone; the stored progress holds
// the amounts of the moment it entered the zone.
TEST(Campaign, TheScriptedPlayerHoldsTheFirstWavesAndTheSaveKeepsTheirAmounts) {
    harness::Game game("campaign-waves");
    ASSERT_TRUE(game.BootToGameLoop());
    play::Campaign run(game);
    // The first waves rarely come within the shotgun's usual reach: take it out earlier.
    run.driver.tuning.shotgunWithin = 14.0f;
    const auto start = Clock::now();
    const bool held = run.RunUntil([&] { return run.wavesCleared >= 3 || run.losses > 0; }, 60L * 60 * 5);
    Report(run, "Level 1, three waves", start);
    ASSERT_TRUE(held) << "three waves not cleared in five minutes of play";
    EXPECT_EQ(run.losses, 0);
    EXPECT_EQ(run.waveLog, (std::vector<std::string>{"Level 1 Wave: 1", "Level 1 Wave: 2", "Level 1 Wave: 3"}));
    ExpectSavedAtTheZone(run);
    const auto& t = run.driver.tally();
    EXPECT_GT(t.reloads, 0);
    EXPECT_GT(t.switches, 0);
    EXPECT_GT(t.lootWalks, 0);
}

// From a new game, with a fixed seed, the scripted player earns gold, buys rounds at the bus's
// shop, clears "Level 1", takes the win screen's NEXT LEVEL button into "Level 2" and clears it.
TEST(Campaign, TheScriptedPlayerClearsLevelOneThenLevelTwo) {
    harness::Game game("campaign-long");
    ASSERT_TRUE(game.BootToGameLoop());
    play::Campaign run(game);
    const auto start = Clock::now();
    ClearLevelOne(run, start);
    if (HasFatalFailure()) return;
    const bool cleared = run.RunUntil([&] { return run.levelsWon >= 2 || run.losses > 0; }, kLevelBudget);
    Report(run, "Level 2", start);
    ASSERT_TRUE(cleared) << "Level 2 not cleared within its budget";
    EXPECT_EQ(run.losses, 0);
    EXPECT_EQ(run.wavesStarted, 5 + 6);
    EXPECT_EQ(run.levelsWon, 2);
    // Level 1's zombies seldom come near enough for the shotgun; Level 2's crowds at the bus do,
    // and take grenades; somewhere on the way a first-aid pack is used.
    const auto& t = run.driver.tally();
    EXPECT_GT(t.switches, 0);
    EXPECT_GT(t.grenades, 0);
    EXPECT_GT(t.heals, 0);
}

}  // namespace
