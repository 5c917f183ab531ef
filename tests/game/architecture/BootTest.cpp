// The start-up path on the real content: boot scene, progress, level load, game loop.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "GameHarness.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/IFinderService.h"
#include "game/architecture/IPersistentProgressService.h"
#include "game/architecture/ISaveLoadService.h"
#include "game/architecture/IStaticDataService.h"
#include "game/architecture/LoadLevelState.h"
#include "game/architecture/LoadProgressState.h"
#include "game/architecture/SaveLoadService.h"
#include "game/data/DataExtensions.h"
#include "game/data/PlayerProgress.h"
#include "game/defence/ResourcesService.h"

using namespace CodeBase;
using Infrastructure::DIService;

namespace {

// Resolves the service anew on each call, so it follows the current game. It dereferences the
// container, so a game must have been booted before it is called.
Data::PlayerProgress* Progress() {
    return DIService::dIContainer().Container->Resolve<Infrastructure::IPersistentProgressService>()->Progress();
}

// Looks at root objects only, by exact name, across the loaded scenes; a copy nested under another
// object is not counted.
int CountObjects(engine::Runtime& rt, const std::string& name) {
    int n = 0;
    for (auto* scene : rt.loadedScenes())
        for (auto* root : scene->GetRootGameObjects())
            if (root->name() == name) ++n;
    return n;
}

}  // namespace

TEST(Boot, FirstRunReachesTheGameLoopOfLevel1WithANewRecord) {
    harness::Game game("first-run");
    engine::LogCapture log;
    // An ASSERT, because the lookups below dereference services and objects that exist only after
    // the boot.
    ASSERT_TRUE(game.BootToGameLoop());

    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level 1");
    EXPECT_TRUE(log.Contains("OnLoaded0. Initial"));
    EXPECT_TRUE(log.Contains("OnLoaded1. Empty"));
    EXPECT_TRUE(log.Contains("OnLoadedLevel 1"));
    // The message may appear once only, although the boot goes through three scenes.
    EXPECT_EQ(log.Count("Inject"), 1);
    EXPECT_EQ(log.ErrorCount(), 0);

    Data::PlayerProgress* p = Progress();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->WorldData.PositionOnLevel.Level, "Level 1");
    // With no stored record the progress holds the amounts of a new game. Later tests tell a new
    // game from a loaded one by these, such as the 90 here.
    EXPECT_EQ(p->AmmoData.RifleAmmo, 90);
    EXPECT_EQ(p->AmmoData.RifleMagazineAmmo, 30);
    EXPECT_EQ(p->AmmoData.ShotgunAmmo, 24);
    EXPECT_EQ(p->AmmoData.ShotgunMagazineAmmo, 8);
    EXPECT_EQ(p->AmmunitionData.Grenades, 2);
    EXPECT_EQ(p->AmmunitionData.HealhPacks, 3);
    // Nothing was stored: nothing is written until a save zone is touched.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Progress"));

    // One of each persistent object, although "0. Initial" (with its runner) was loaded by the boot.
    EXPECT_EQ(CountObjects(*game.rt, "GameBootstrapper"), 1);
    EXPECT_EQ(CountObjects(*game.rt, "LoadingCurtain"), 1);
    EXPECT_EQ(CountObjects(*game.rt, "AudioService"), 1);

    // The services the states use are the ones bound at start-up.
    auto& c = *DIService::dIContainer().Container;
    // The next check compares addresses: the container must hand out the very component that lives
    // in the scene, not a second instance.
    auto* audio = game.Find<Infrastructure::AudioService>();
    EXPECT_EQ(c.Resolve<Infrastructure::AudioService>(), audio);
    EXPECT_EQ(audio->soundDictionary().size(), 9u);

    // The curtain fades after the phases and is hidden about a second later.
    auto* curtain = game.Find<Infrastructure::LoadingCurtain>();
    EXPECT_TRUE(curtain->gameObject()->activeSelf());
    // The fade takes 34 steps of 0.03 s, or 1.02 s, and 70 frames at 60 a second last about 1.17
    // s.
    game.rt->RunFrames(70);
    EXPECT_FALSE(curtain->gameObject()->activeSelf());
}

TEST(Boot, StoredProgressIsReadBackAndAnotherStoredLevelStillStartsLevel1) {
    // The callback stores the record ahead of the boot, so the game finds it like a save left by
    // an earlier run.
    harness::Game game("stored", [] {
        Data::PlayerProgress stored;
        stored.WorldData.PositionOnLevel.Level = "Level 2";
        stored.LootData.GoldAmount = 40;
        stored.LootData.SparePartsAmount = 7;
        stored.AmmoData.RifleAmmo = 12;
        stored.AmmunitionData.Grenades = 5;
        engine::PlayerPrefs::SetString("Progress", Data::DataExtensions::ToJson(stored));
    });
    engine::LogCapture log;
    ASSERT_TRUE(game.BootToGameLoop());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level 1");
    // The level loaded and the level on record are separate: starting Level 1 leaves the stored
    // "Level 2" as it was.
    EXPECT_EQ(Progress()->WorldData.PositionOnLevel.Level, "Level 2");
    EXPECT_EQ(Progress()->AmmoData.RifleAmmo, 12);
    // The wallet's amounts show that the loaded record also reaches a service in the level, not
    // just the progress object.
    auto* wallet = game.Find<Logic::ResourcesLoot::ResourcesService>();
    EXPECT_EQ(wallet->GetResourceAmount(Logic::ResourcesLoot::ResourcesId::Gold), 40);
    EXPECT_EQ(wallet->GetResourceAmount(Logic::ResourcesLoot::ResourcesId::SpareParts), 7);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// A save from a version with fewer members, in a file something else has added a number to: the
// progress is kept, and what the game does not understand or lacks is each told once.
TEST(Boot, AStoredProgressLackingAMemberBesideAForeignEntryIsKept) {
    // Declared before the game and captured by reference: the callback fills it, and the last
    // check compares it with the file kept on disk.
    std::string prefs;
    harness::Game game("older-save", [&prefs] {
        Data::PlayerProgress stored;
        stored.LootData.GoldAmount = 40;
        stored.AmmoData.RifleAmmo = 12;
        // Starts from a full record, so the one erased member is all that sets it apart from a
        // complete save.
        auto j = nlohmann::ordered_json::parse(Data::DataExtensions::ToJson(stored));
        j["AmmunitionData"].erase("Grenades");
        // Progress is a JSON text held as a string inside the outer JSON object, hence the inner
        // and the outer dump. Volume is a bare number, unlike the string entry beside it.
        prefs = nlohmann::json{{"Volume", 5}, {"Progress", j.dump()}}.dump();
        // Written straight to the file, since SetString could not make the numeric entry. The
        // temporary stream closes at the end of the statement, so the text is complete before the
        // boot reads it.
        std::ofstream(engine::DataDirectory::Path() / "prefs.json", std::ios::binary) << prefs;
    });
    engine::LogCapture log;
    ASSERT_TRUE(game.BootToGameLoop());
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(log.Count("\"Volume\""), 1);
    EXPECT_EQ(log.Count("\"AmmunitionData.Grenades\""), 1);
    EXPECT_EQ(Progress()->AmmoData.RifleAmmo, 12);
    // The missing member reads as 0, not as the 2 grenades of a new game.
    EXPECT_EQ(Progress()->AmmunitionData.Grenades, 0);
    auto* wallet = game.Find<Logic::ResourcesLoot::ResourcesService>();
    EXPECT_EQ(wallet->GetResourceAmount(Logic::ResourcesLoot::ResourcesId::Gold), 40);
    // A record with a gap still counts as readable, so nothing goes to the key for bad texts.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Infrastructure::SaveLoadService::BadProgressKey));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Volume"));
    std::ifstream kept(game.dataDir / "prefs.json.bad", std::ios::binary);
    // The former file must survive byte for byte; both streams are binary so that line ends are
    // not translated.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), prefs);
}

// A store that cannot be read must not stop the game; the bad text is kept aside.
TEST(Boot, UnreadableStoredProgressStartsANewGame) {
    struct Case {
        const char* name;
        const char* text;
    };
    // The last two are complete records whose trouble lies in the loot dictionary: one has the key
    // "a" twice, the other has one key and no value.
    const Case cases[] = {
        {"not json", "{\"HeroState\": "},
        {"not a record", "[1, 2, 3]"},
        {"repeated key",
         R"({"HeroState":{"CurrentHP":0,"MaxHP":0},"WorldData":{"PositionOnLevel":{"Level":"Level 1","Position":{"X":0,"Y":0,"Z":0}},"lootData1":{"Collected":0,"LootPiecesOnScene":{"_keys":["a","a"],"_values":[{"Position":{"X":0,"Y":0,"Z":0},"Loot":{"Value":1}},{"Position":{"X":0,"Y":0,"Z":0},"Loot":{"Value":2}}]}}},"HeroStats":{"Damage":0,"DamageRadius":0},"KillData":{"ClearedSpawners":[]},"ActionPanelData":{"slot1":0,"slot2":0,"slot3":0},"LootData":{"GoldAmount":5,"SparePartsAmount":0},"AmmoData":{"PistolAmmo":0,"PistolMagazineAmmo":0,"RifleAmmo":1,"RifleMagazineAmmo":1,"ShotgunAmmo":1,"ShotgunMagazineAmmo":1,"GrenadeLauncherAmmo":0,"GrenadeLauncherMagazineAmmo":0},"AmmunitionData":{"Grenades":0,"HealhPacks":0}})"},
        {"arrays of different lengths",
         R"({"HeroState":{"CurrentHP":0,"MaxHP":0},"WorldData":{"PositionOnLevel":{"Level":"Level 1","Position":{"X":0,"Y":0,"Z":0}},"lootData1":{"Collected":0,"LootPiecesOnScene":{"_keys":["a"],"_values":[]}}},"HeroStats":{"Damage":0,"DamageRadius":0},"KillData":{"ClearedSpawners":[]},"ActionPanelData":{"slot1":0,"slot2":0,"slot3":0},"LootData":{"GoldAmount":5,"SparePartsAmount":0},"AmmoData":{"PistolAmmo":0,"PistolMagazineAmmo":0,"RifleAmmo":1,"RifleMagazineAmmo":1,"ShotgunAmmo":1,"ShotgunMagazineAmmo":1,"GrenadeLauncherAmmo":0,"GrenadeLauncherMagazineAmmo":0},"AmmunitionData":{"Grenades":0,"HealhPacks":0}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.text;
        harness::Game game("corrupt", [text] { engine::PlayerPrefs::SetString("Progress", text); });
        engine::LogCapture log;
        ASSERT_TRUE(game.BootToGameLoop());
        EXPECT_GE(log.ErrorCount(), 1);
        EXPECT_TRUE(log.ContainsError("Could not read the stored record"));
        // The two complete records hold RifleAmmo 1, so 90 cannot have come from them.
        EXPECT_EQ(Progress()->AmmoData.RifleAmmo, 90);  // a new game's
        EXPECT_EQ(engine::PlayerPrefs::GetString(Infrastructure::SaveLoadService::BadProgressKey), text);
        // The text has left its old key, so the next start does not meet it again.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("Progress"));
    }
}

// Texts kept aside by earlier runs are never overwritten by a later unreadable one.
TEST(Boot, EveryUnreadableStoredTextIsKeptAsideOnce) {
    using Kept = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        Kept before;  // besides "Progress", which holds "{bad"
        Kept after;
    };
    // The bad text goes to the first free name among Progress.bad, Progress.bad.2, Progress.bad.3,
    // unless one of them already holds the same text.
    const Case cases[] = {
        {"first", {}, {{"Progress.bad", "{bad"}}},
        {"second", {{"Progress.bad", "[1]"}}, {{"Progress.bad", "[1]"}, {"Progress.bad.2", "{bad"}}},
        {"third",
         {{"Progress.bad", "[1]"}, {"Progress.bad.2", "[2]"}},
         {{"Progress.bad", "[1]"}, {"Progress.bad.2", "[2]"}, {"Progress.bad.3", "{bad"}}},
        // A run that kept the text but stopped before removing it does not keep it again.
        {"kept already",
         {{"Progress.bad", "[1]"}, {"Progress.bad.2", "{bad"}},
         {{"Progress.bad", "[1]"}, {"Progress.bad.2", "{bad"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Game game("kept-aside", [&] {
            for (const auto& [key, text] : c.before) engine::PlayerPrefs::SetString(key, text);
            engine::PlayerPrefs::SetString("Progress", "{bad");
        });
        ASSERT_TRUE(game.BootToGameLoop());
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("Progress"));
        // Goes through the earlier entries too, so an overwritten one fails just as a missing new
        // one does.
        for (const auto& [key, text] : c.after) EXPECT_EQ(engine::PlayerPrefs::GetString(key), text) << key;
        // The name after the last expected one must be unused. The "second" case ends with two
        // entries, so there Progress.bad.3 is tested.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("Progress.bad." + std::to_string(c.after.size() + 1)));
    }
}

TEST(Boot, ALevelStartedDirectlyStillBootsThroughTheInitialScene) {
    harness::Game game("direct");
    engine::LogCapture log;
    // Takes the place of Launch: the level is asked for first, and the boot has to find its own
    // way through the initial scene.
    engine::SceneManager::LoadSceneAsync("Level 1");
    ASSERT_TRUE(game.RunUntil([&] { return game.InGameLoop(); }));
    EXPECT_TRUE(log.Contains("OnLoaded0. Initial"));
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level 1");
    EXPECT_EQ(CountObjects(*game.rt, "GameBootstrapper"), 1);
}

// Events before the check's answer are dropped; after it, the level load is sent.
TEST(Boot, AnalyticsDropsEventsUntilTheCheckAnswers) {
    harness::Game game("analytics", {}, /*answerAtOnce=*/false);
    engine::LogCapture log;
    // Launch and a single frame replace BootToGameLoop here, so that the check can be seen while
    // it is still waiting for its answer.
    game.Launch();
    game.rt->Frame(1.0f / 60.0f);  // the bootstrapper exists and its check waits
    ASSERT_EQ(game.analytics->waitingChecks(), 1);
    // The boot must reach the loop without waiting for that answer.
    ASSERT_TRUE(game.RunUntil([&] { return game.InGameLoop(); }));
    EXPECT_TRUE(game.analytics->EventNames().empty());

    game.analytics->Answer(true, engine::AnalyticsBackend::kStatusAvailable);
    game.analytics->Join();
    // Loads the level a second time, now with the answer in place. The exact list below also shows
    // that events dropped during the first load are not sent late.
    game.machine()->Enter<Infrastructure::LoadLevelState, std::string>("Level 1");
    ASSERT_TRUE(game.RunUntil([&] { return game.InGameLoop(); }));
    // The level load, then the tutorial and the first wave, which start with the level.
    EXPECT_EQ(game.analytics->EventNames(),
              (std::vector<std::string>{"Load: Level 1", "Start Tutorial", "Start: Wave: 1"}));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(Boot, AFailedAnalyticsCheckLogsOneErrorAndSendsNothing) {
    harness::Game game("analytics-fail", {}, /*answerAtOnce=*/false);
    engine::LogCapture log;
    game.Launch();
    game.rt->Frame(1.0f / 60.0f);
    // The check fails while the boot is still under way; the boot carries on, and the failure
    // costs one logged error.
    game.analytics->Answer(false, "UnavailableMissing");
    game.analytics->Join();
    ASSERT_TRUE(game.RunUntil([&] { return game.InGameLoop(); }));
    EXPECT_TRUE(game.analytics->EventNames().empty());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("UnavailableMissing"));
}
