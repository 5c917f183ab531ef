#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Campaign.h"

namespace {

// What a run leaves to compare: every log line, the stored record, and the zombies' positions.
struct Outcome {
    std::vector<std::string> log;
    std::string progress;
    std::uint64_t hashAtN = 0;
    int wavesStarted = 0;
    int saves = 0;
};

constexpr long kHashFrame = 60 * 8;  // 8 s from launch: wave 1 on its way to the player
constexpr long kFrames = 60 * 75;    // long enough for wave 1, its loot and the walk to the save pad

Outcome Play(std::uint32_t seed) {
    Outcome out;
    engine::LogCapture log;
    std::string dataDir;
    {
        harness::Game game("determinism", [seed] { engine::Random::InitState(seed); });
        dataDir = game.dataDir.string();
        game.Launch();
        play::Campaign run(game);
        run.driver.tuning.saveGoldAtLeast = 15;  // the first coin sends it through the save zone
        const long frames = seed == 1234 ? kFrames : kHashFrame;
        for (long f = 0; f < frames; ++f) {
            run.Frame();
            if (run.frames == kHashFrame) out.hashAtN = play::ZombieHash();
        }
        out.progress = engine::PlayerPrefs::GetString("Progress");
        out.wavesStarted = run.wavesStarted;
        out.saves = static_cast<int>(run.savedAt.size());
    }
    // Each run has a data directory of its own; its name is the one thing allowed to differ.
    for (const engine::LogEntry& e : log.Entries()) {
        std::string line = e.text;
        for (std::size_t at = line.find(dataDir); at != std::string::npos; at = line.find(dataDir))
            line.replace(at, dataDir.size(), "<data>");
        out.log.push_back(line);
    }
    return out;
}

// Regenerate after a change that moves the zombies or the player's play on purpose (a new wave
// table, other spawn points, speeds, navigation, the driver's tactics): run this test with
// SB_PRINT_GOLDEN=1 and copy the printed value. Debug and the sanitizer build agree on it.
constexpr std::uint64_t kGoldenHash = 0xab53f5b716c55c83ull;

// The same seed and the same play give the same log, the same stored record and the same zombie
// positions, pinned; another seed puts the zombies elsewhere.
TEST(Determinism, SameSeedSameRunAndAnotherSeedAnotherRun) {
    const Outcome a = Play(1234);
    const Outcome b = Play(1234);
    ASSERT_GE(a.wavesStarted, 2) << "the run is too short to reach a second wave";
    EXPECT_EQ(a.saves, 1) << "the run never reached the save zone";
    EXPECT_FALSE(a.progress.empty());
    EXPECT_EQ(a.progress, b.progress);
    EXPECT_EQ(a.wavesStarted, b.wavesStarted);
    ASSERT_EQ(a.log.size(), b.log.size());
    for (std::size_t i = 0; i < a.log.size(); ++i) ASSERT_EQ(a.log[i], b.log[i]) << "log line " << i;
    EXPECT_EQ(a.hashAtN, b.hashAtN);
    ASSERT_NE(a.hashAtN, play::ZombieHashOfNone()) << "no zombie was up to be hashed";

    if (std::getenv("SB_PRINT_GOLDEN"))
        std::printf("zombie hash after %ld frames: 0x%016" PRIx64 "\n", kHashFrame, a.hashAtN);
    EXPECT_EQ(a.hashAtN, kGoldenHash) << std::hex << "got 0x" << a.hashAtN;

    const Outcome c = Play(4321);
    EXPECT_NE(c.hashAtN, a.hashAtN);
}

}  // namespace
