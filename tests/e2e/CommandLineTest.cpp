#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"
#include "game/architecture/StartupError.h"

TEST(CommandLine, HelpListsTheFlagsAndBadFlagsFailClearly) {
    auto help = e2e::RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);

    auto bad = e2e::RunGame("--frames nope");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--frames"), std::string::npos);
}

TEST(CommandLine, HeadlessRunOfAFewFramesExitsCleanly) {
    auto dir = e2e::FreshDataDir("frames");
    auto r = e2e::RunGame("--headless --frames 120 --seed 1 --data-dir " + e2e::Quote(dir.string()));
    EXPECT_EQ(r.status, 0) << r.output;
}

// Start-up data that is missing ends the run at once with the start-up failure status, naming it.
TEST(CommandLine, MissingStartupDataEndsTheRunWithAFailureStatusNamingIt) {
    namespace fs = std::filesystem;
    auto dir = e2e::FreshDataDir("no-global-data");
    auto assets = e2e::FreshDataDir("no-global-data-assets");
    fs::copy(SB_ASSET_DIR, assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(fs::remove(assets / "StaticData/Game/GameGlobalData.json"));
    auto r = e2e::RunGame("--headless --frames 600 --data-dir " + e2e::Quote(dir.string()) + " --assets " +
                          e2e::Quote(assets.string()));
    EXPECT_EQ(r.status, CodeBase::Infrastructure::StartupError::ExitCode) << r.output;
    EXPECT_NE(r.output.find("GameGlobalData"), std::string::npos) << r.output;
    fs::remove_all(assets);
}
