#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "game/architecture/StartupError.h"

TEST(CommandLine, HelpListsTheFlagsAndBadFlagsFailClearly) {
    auto help = e2e::RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    EXPECT_NE(help.output.find("--level NAME"), std::string::npos);

    auto bad = e2e::RunGame("--frames nope");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--frames"), std::string::npos);
}

TEST(CommandLine, HeadlessRunOfAFewFramesExitsCleanly) {
    auto dir = e2e::FreshDataDir("frames");
    auto r = e2e::RunGame("--headless --frames 120 --seed 1 --data-dir " + e2e::Quote(dir.string()));
    EXPECT_EQ(r.status, 0) << r.output;
}

// Data the game cannot start without ends the run at once with the start-up failure status,
// naming the file (and the field, for a value).
TEST(CommandLine, DataTheGameCannotStartWithoutEndsTheRunWithTheStartupStatus) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        const char* file;  // under the asset copy; removed when `text` is null
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no global data", "StaticData/Game/GameGlobalData.json", nullptr, {"GameGlobalData"}},
        {"no input map", "PlayerNewInput.json", nullptr, {"cannot start", "PlayerNewInput.json"}},
        {"torn input map", "PlayerNewInput.json", "{\"maps\":", {"cannot start", "PlayerNewInput.json"}},
        // A record the game does not insist on, which a skipped file would have hidden.
        {"torn record",
         "StaticData/Weapon/granadeLauncher.json",
         "{\"weaponName\":",
         {"cannot start", "granadeLauncher.json"}},
        {"value out of range",
         "StaticData/ResourcesStaticData/Gold.json",
         R"({"ResourceName":"Gold","ResourcePrefab":"Loot/Gold","Amount":15,"DropChance":-1,"resourcesID":"Gold"})",
         {"cannot start", "Gold.json: DropChance is -1"}},
        {"loot template misspelt",
         "StaticData/ResourcesStaticData/Gold.json",
         R"({"ResourceName":"Gold","ResourcePrefab":"Loot/Goldd","Amount":15,"DropChance":70,"resourcesID":"Gold"})",
         {"cannot start", "Gold.json: ResourcePrefab is \"Loot/Goldd\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = e2e::FreshDataDir("startup-data");
        auto assets = e2e::FreshDataDir("startup-assets");
        fs::copy(SB_ASSET_DIR, assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        if (c.text) std::ofstream(assets / c.file, std::ios::binary) << c.text;
        else ASSERT_TRUE(fs::remove(assets / c.file));
        auto r = e2e::RunGame("--headless --frames 600 --data-dir " + e2e::Quote(dir.string()) + " --assets " +
                              e2e::Quote(assets.string()));
        EXPECT_EQ(r.status, CodeBase::Infrastructure::StartupError::ExitCode) << r.output;
        for (const auto& e : c.expected) EXPECT_NE(r.output.find(e), std::string::npos) << e << "\n" << r.output;
        fs::remove_all(assets);
    }
}

TEST(CommandLine, AMissingAssetFolderEndsTheRunWithTheStartupStatusNamingIt) {
    auto dir = e2e::FreshDataDir("no-assets");
    const std::string missing = (dir / "no-such-assets").string();
    auto r = e2e::RunGame("--headless --frames 60 --data-dir " + e2e::Quote(dir.string()) + " --assets " +
                          e2e::Quote(missing));
    EXPECT_EQ(r.status, CodeBase::Infrastructure::StartupError::ExitCode) << r.output;
    EXPECT_NE(r.output.find("asset folder not found: " + missing), std::string::npos) << r.output;
}

// The run starts at the level named instead of the first, through the same boot and level load.
TEST(CommandLine, LevelStartsTheRunAtTheNamedLevel) {
    auto dir = e2e::FreshDataDir("level");
    auto r =
        e2e::RunGame("--headless --frames 120 --seed 1 --level 'Scene Only' --data-dir " + e2e::Quote(dir.string()));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("OnLoaded0. Initial"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("OnLoadedScene Only"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("OnLoadedLevel 1"), std::string::npos) << r.output;
    // The older gun's line: the level's own parts are running.
    EXPECT_NE(r.output.find("Else,false"), std::string::npos);
}

// A level without its record still starts (its win screen has no next level), with a warning.
TEST(CommandLine, ALevelTargetWithoutItsRecordStartsWithAWarningNamingIt) {
    namespace fs = std::filesystem;
    auto dir = e2e::FreshDataDir("level-no-record");
    auto assets = e2e::FreshDataDir("level-no-record-assets");
    fs::copy(SB_ASSET_DIR, assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(fs::remove(assets / "StaticData/Levels/SceneOnly.json"));
    auto r = e2e::RunGame("--headless --frames 120 --seed 1 --level 'Scene Only' --data-dir " +
                          e2e::Quote(dir.string()) + " --assets " + e2e::Quote(assets.string()));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("The level \"Scene Only\" has no LevelStaticData"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("OnLoadedScene Only"), std::string::npos) << r.output;
    fs::remove_all(assets);
}

// A name the build holds no level for is a bad flag, told with the levels there are.
TEST(CommandLine, ALevelNameThatIsNoLevelIsABadFlag) {
    for (const char* name : {"Nowhere", "scene only", "0. Initial", "1. Empty"}) {
        SCOPED_TRACE(name);
        auto dir = e2e::FreshDataDir("bad-level");
        auto r = e2e::RunGame("--headless --frames 60 --level " + e2e::Quote(name) + " --data-dir " +
                              e2e::Quote(dir.string()));
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("--level: \"" + std::string(name) + "\" is not a level"), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("\"Level 1\", \"Level 2\", \"Scene Only\""), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("OnLoaded"), std::string::npos) << r.output;
    }
}
