// The loading curtain's fade, and start-up refusing to go on with data it cannot use.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameHarness.h"
#include "engine/ui/CanvasGroup.h"
#include "game/architecture/LoadingCurtain.h"
#include "game/architecture/StartupError.h"

using CodeBase::Infrastructure::LoadingCurtain;
using CodeBase::Infrastructure::StartupError;

namespace {

// A curtain put together by hand instead of by a scene. rt is a member, so the runtime exists
// before the constructor body creates objects in it.
struct CurtainRig {
    CurtainRig() {
        harness::ResetProcessState();
        auto* object = engine::GameObject::Create("Curtain");
        group = object->AddComponent<engine::CanvasGroup>();
        curtain = object->AddComponent<LoadingCurtain>();
        curtain->Curtain = group;
    }
    // OnHide is static and outlives the rig. The tests declare their counters after the rig, so
    // the counters are already gone here; clearing drops the lambdas that refer to them before rt
    // is destroyed.
    ~CurtainRig() { LoadingCurtain::OnHide.Clear(); }
    engine::Runtime rt;
    engine::CanvasGroup* group;
    LoadingCurtain* curtain;
};

}  // namespace

TEST(Curtain, HideRaisesOnHideAfterThirtyFourStepsOfGameTime) {
    CurtainRig rig;
    int hides = 0;
    LoadingCurtain::OnHide.Subscribe([&] { ++hides; });
    rig.curtain->Show();
    rig.curtain->Hide();
    // The expected time is 34 * 0.03 = 1.02 s. The 5 ms frames of the loop go six times into a
    // step, so waiting for whole frames adds little, and the 3 s limit turns a fade that does not
    // end into a failure instead of a hang.
    const double start = engine::Time::time;
    while (hides == 0 && engine::Time::time - start < 3.0) rig.rt.Frame(0.005f);
    EXPECT_EQ(hides, 1);
    EXPECT_GE(engine::Time::time - start, 34 * 0.03 - 1e-3);
    // Leaves four frames of 0.005 s above the exact time; the check before it leaves 1 ms below
    // for rounding.
    EXPECT_LT(engine::Time::time - start, 34 * 0.03 + 0.02);
    EXPECT_FALSE(rig.curtain->gameObject()->activeSelf());
}

TEST(Curtain, HideAtZeroAlphaFinishesAtOnceAndPausedTimeHoldsTheFade) {
    {
        // Each half has its own scope, so the first rig, its runtime and its subscriber are gone
        // before the second is built.
        CurtainRig rig;
        int hides = 0;
        LoadingCurtain::OnHide.Subscribe([&] { ++hides; });
        rig.group->alpha = 0.0f;
        rig.curtain->Hide();
        // No frame has run since Hide, so the event must have been raised inside the call itself.
        EXPECT_EQ(hides, 1);
        EXPECT_FALSE(rig.curtain->gameObject()->activeSelf());
    }
    {
        CurtainRig rig;
        int hides = 0;
        LoadingCurtain::OnHide.Subscribe([&] { ++hides; });
        rig.curtain->Show();
        rig.curtain->Hide();
        // Frames go on while game time stands still, so a fade that counted frames or unscaled
        // time would finish within the 200.
        engine::Time::timeScale = 0.0f;
        rig.rt.RunFrames(200);
        EXPECT_EQ(hides, 0);
        EXPECT_TRUE(rig.curtain->gameObject()->activeSelf());
        // The rest of the same fade now runs to its end; the single hide shows that it was held,
        // not dropped.
        engine::Time::timeScale = 1.0f;
        rig.rt.RunFrames(80);
        EXPECT_EQ(hides, 1);
    }
}

// A new load must not be uncovered by the fade of the previous one.
TEST(Curtain, ShowStopsARunningFade) {
    CurtainRig rig;
    int hides = 0;
    LoadingCurtain::OnHide.Subscribe([&] { ++hides; });
    rig.curtain->Show();
    rig.curtain->Hide();
    rig.rt.RunFrames(20);
    // Proves that the fade had begun; otherwise the checks below would pass without Show having
    // stopped anything.
    ASSERT_LT(rig.group->alpha, 1.0f);
    rig.curtain->Show();
    // Longer than a whole fade, for which 80 frames are enough in the test above, so a fade still
    // running would have raised the event.
    rig.rt.RunFrames(120);
    EXPECT_EQ(hides, 0);
    EXPECT_FLOAT_EQ(rig.group->alpha, 1.0f);
    EXPECT_TRUE(rig.curtain->gameObject()->activeSelf());
}

TEST(Curtain, ADestroyedSubscriberIsNeverCalled) {
    CurtainRig rig;
    int calls = 0;
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<engine::CanvasGroup>();
    LoadingCurtain::OnHide.Subscribe(listener, [&] { ++calls; });
    engine::Object::Destroy(listener->gameObject());
    rig.rt.Frame(0.016f);
    // At alpha 0 Hide raises the event at once, so the count can be read without running more
    // frames.
    rig.group->alpha = 0.0f;
    rig.curtain->Hide();
    EXPECT_EQ(calls, 0);
}

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
// What a case does to one file of a copy of the assets.
using Change = std::function<void(const fs::path& file)>;

// fs::remove returns false when there was nothing to remove, so a wrong path shows up as a
// failure. The ASSERT leaves only the lambda, which returns void as a fatal assertion requires.
Change Removed() {
    return [](const fs::path& file) { ASSERT_TRUE(fs::remove(file)) << file; };
}
// Replaces the whole content, and creates the file if it is not there, which is how the
// repeated-key cases add a second record.
Change Text(std::string text) {
    return [text](const fs::path& file) { std::ofstream(file, std::ios::binary) << text; };
}
// Parses, edits and writes back. The reading stream is a temporary that closes with its statement,
// before the same file is opened for writing and cut to nothing. Ordered JSON keeps the other
// fields in their places.
Change Edited(std::function<void(Json&)> edit) {
    return [edit](const fs::path& file) {
        Json j = Json::parse(std::ifstream(file));
        edit(j);
        std::ofstream(file, std::ios::binary) << j.dump(2);
    };
}
// Reaches top-level fields only and adds the field if it is absent; a deeper change goes through
// Edited.
Change Set(std::string field, Json value) {
    return Edited([field, value](Json& j) { j[field] = value; });
}

// A copy of the game's assets with one file changed.
fs::path AssetsWith(const std::string& relative, const Change& change) {
    // Works in a directory of its own, so the source assets stay as they are. The caller removes
    // it when done.
    auto root = harness::FreshDir("assets");
    fs::copy(SB_ASSET_DIR, root, fs::copy_options::recursive);
    // A null Change leaves the copy as it is; calling an empty std::function would throw.
    if (change) change(root / relative);
    return root;
}

}  // namespace

TEST(Startup, TheShippedAssetsStartTheGame) {
    // The control for the tests below: an unchanged copy has to boot, so a boot that stops there
    // does so because of the change made.
    auto root = AssetsWith("", nullptr);
    harness::Game game("startup-ok", [&] { engine::Resources::SetRoot(root); });
    EXPECT_TRUE(game.BootToGameLoop());
    EXPECT_FALSE(StartupError::HasFailed()) << StartupError::Summary();
    fs::remove_all(root);
}

// Whatever the game would read and cannot use stops the boot before the first scene, naming the
// file and, for a value, the field.
TEST(Startup, DataTheGameCannotUseStopsTheBootNamingIt) {
    // Used in two ways: written over fireman_03.json it gives that type an unknown template, and
    // written as extra.json it repeats a key that is already taken.
    const std::string enemy =
        R"({"Prefab":"Enemies/nobody","ZombieType":"fireman_03","MaxHealth":1,"Damage":1})";
    const Json prices = Json::parse(R"([{"AmmunitionId":"Rifle","Cost":50,"AddPerBuy":30},
                                        {"AmmunitionId":"Shotgun","Cost":50,"AddPerBuy":8},
                                        {"AmmunitionId":"Grenade","Cost":100,"AddPerBuy":1},
                                        {"AmmunitionId":"HealthPack","Cost":150,"AddPerBuy":1}])");
    // Edits a copy of the four prices and sets it as the whole list, so each case starts from the
    // same complete set. For example, erase(2) takes out Grenade, and a Cost of -5 in l[1] is
    // reported as BuyAmmunitionInfoList[1].Cost.
    auto pricesWith = [prices](std::function<void(Json&)> edit) {
        Json list = prices;
        edit(list);
        return Set("BuyAmmunitionInfoList", list);
    };
    struct Case {
        const char* name;
        const char* file;
        Change change;
        // Parts of messages, not whole ones; each is looked for both in the summary and among the
        // logged errors.
        std::vector<std::string> expected;  // each named in the start-up error
    };
    // Each row changes one file. The limits differ by field: MaxHealth and MagazineMax must be
    // above 0, while Damage and Amount may be 0. Two rows give numbers that are too large: 1e39 is
    // above the largest float, about 3.4e38, and 3000000000 is above 2147483647, the largest
    // signed 32-bit integer.
    const Case cases[] = {
        // Records that are missing.
        {"global", "StaticData/Game/GameGlobalData.json", Removed(), {"GameGlobalData"}},
        {"rifle", "StaticData/Weapon/M16_Gun.json", Removed(), {"M16_Gun"}},
        {"shotgun", "StaticData/Weapon/shotgun.json", Removed(), {"shotgun"}},
        {"first level", "StaticData/Levels/Level1.json", Removed(), {"\"Level 1\""}},
        {"a currency",
         "StaticData/ResourcesStaticData/SpareParts.json",
         Removed(),
         {"the ResourcesStaticData for SpareParts"}},
        {"a zombie type",
         "StaticData/Enemy/zBuilder_02.json",
         Removed(),
         {"the EnemyStaticData for zBuilder_02"}},
        {"the next level's",
         "StaticData/Levels/Level2.json",
         Removed(),
         {"Level1.json: WinScreenLevelKey is \"Level 2\", which has no LevelStaticData"}},
        {"a zombie template",
         "StaticData/Enemy/fireman_03.json",
         Text(enemy),
         {"\"Enemies/nobody\" of fireman_03"}},
        {"a loot template",
         "StaticData/ResourcesStaticData/Gold.json",
         Set("ResourcePrefab", "Loot/Goldd"),
         {"Gold.json: ResourcePrefab is \"Loot/Goldd\", which names no registered template"}},
        // Keys repeated, or leading nowhere.
        {"repeated zombie type",
         "StaticData/Enemy/extra.json",
         Text(enemy),
         {"the key \"fireman_03\"", "extra.json and ", "fireman_03.json"}},
        {"repeated level",
         "StaticData/Levels/Copy.json",
         Text(R"({"LevelKey":"Level 1","WinScreenLevelKey":"Level 2"})"),
         {"have the key \"Level 1\""}},
        {"next level not in the build",
         "StaticData/Levels/Level2.json",
         Set("WinScreenLevelKey", "Level 9"),
         {"Level2.json: WinScreenLevelKey is \"Level 9\", which is not a registered scene"}},
        {"next level not a level",
         "StaticData/Levels/Level2.json",
         Set("WinScreenLevelKey", "1. Empty"),
         {"Level2.json: WinScreenLevelKey is \"1. Empty\", which has no LevelStaticData"}},
        {"repeated price",
         "StaticData/Game/GameGlobalData.json",
         pricesWith([](Json& l) { l.push_back(l[0]); }),
         {"GameGlobalData.json", "Rifle"}},
        {"a shop kind without a price",
         "StaticData/Game/GameGlobalData.json",
         pricesWith([](Json& l) { l.erase(2); }),
         {"GameGlobalData.json: BuyAmmunitionInfoList has no price for \"Grenade\""}},
        // Values outside what the game works with.
        {"empty magazine",
         "StaticData/Weapon/granadeLauncher.json",
         Set("MagazineMax", 0),
         {"granadeLauncher.json: MagazineMax is 0; it must be above 0"}},
        {"no health",
         "StaticData/Enemy/zombieDef_01.json",
         Set("MaxHealth", -5),
         {"zombieDef_01.json: MaxHealth is -5; it must be above 0"}},
        {"negative damage",
         "StaticData/Enemy/zombieDef_02.json",
         Set("Damage", -1.5),
         {"zombieDef_02.json: Damage is -1.5; it must be at least 0"}},
        {"damage beyond a float",
         "StaticData/Enemy/zombieDef_03.json",
         Set("Damage", 1e39),
         {"zombieDef_03.json", "Damage"}},
        {"drop chance above 100",
         "StaticData/ResourcesStaticData/Gold.json",
         Set("DropChance", 150),
         {"Gold.json: DropChance is 150; it must be from 0 to 100"}},
        {"negative amount",
         "StaticData/ResourcesStaticData/Gold.json",
         Set("Amount", -1),
         {"Gold.json: Amount is -1; it must be at least 0"}},
        {"amount beyond its type",
         "StaticData/ResourcesStaticData/Gold.json",
         Set("Amount", 3000000000u),
         {"Gold.json", "Amount"}},
        {"unknown currency number",
         "StaticData/ResourcesStaticData/SpareParts.json",
         Set("resourcesID", 7),
         {"SpareParts.json: resourcesID is 7; it names no ResourcesId"}},
        {"negative start amount",
         "StaticData/Game/GameGlobalData.json",
         Set("RifleAmmo", -30),
         {"GameGlobalData.json: RifleAmmo is -30"}},
        {"negative price",
         "StaticData/Game/GameGlobalData.json",
         pricesWith([](Json& l) { l[1]["Cost"] = -5; }),
         {"GameGlobalData.json: BuyAmmunitionInfoList[1].Cost is -5"}},
        // Files that do not read as records.
        {"torn level",
         "StaticData/Levels/Level1.json",
         Text(R"({"LevelKey":"Lev)"),
         {"cannot read the static data", "Level1.json", "not valid JSON"}},
        {"missing field",
         "StaticData/Weapon/shotgun.json",
         Edited([](Json& j) { j.erase("ammoId"); }),
         {"shotgun.json", "ammoId"}},
        {"wrong type", "StaticData/Weapon/M16_Gun.json", Set("MagazineMax", "thirty"), {"M16_Gun.json"}},
        {"torn global",
         "StaticData/Game/GameGlobalData.json",
         Text("{"),
         {"GameGlobalData.json", "not valid JSON"}},
        // The input map every level builds its player's controls from.
        {"no input map", "PlayerNewInput.json", Removed(), {"input map", "PlayerNewInput.json is missing"}},
        {"torn input map",
         "PlayerNewInput.json",
         Text("{\"maps\": ["),
         {"input map", "PlayerNewInput.json cannot be used", "not valid JSON"}},
        {"input map without Reload",
         "PlayerNewInput.json",
         Edited([](Json& j) {
             auto& actions = j["maps"][0]["actions"];
             for (std::size_t i = 0; i < actions.size(); ++i)
                 if (actions[i]["name"] == "Reload") actions.erase(i);
             // The action's bindings go too, so that what is reported is the missing action and
             // not a binding that points nowhere.
             auto& bindings = j["maps"][0]["bindings"];
             // Runs from the end because erase moves later entries down, so no neighbour is
             // skipped when two in a row match. The test i-- > 0 visits size - 1 down to 0 and
             // then ends the loop, so the wrapped unsigned index is not used.
             for (std::size_t i = bindings.size(); i-- > 0;)
                 if (bindings[i]["action"] == "Reload") bindings.erase(i);
         }),
         {"PlayerNewInput.json cannot be used", "Reload"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = AssetsWith(c.file, c.change);
        harness::Game game("startup", [&] { engine::Resources::SetRoot(root); });
        engine::LogCapture log;
        // Launch and a fixed number of frames, since BootToGameLoop aims at a state that must not
        // be reached here.
        game.Launch();
        game.rt->RunFrames(30);
        EXPECT_TRUE(StartupError::HasFailed());
        for (const auto& e : c.expected) {
            EXPECT_NE(StartupError::Summary().find(e), std::string::npos) << e << "\n"
                                                                          << StartupError::Summary();
            EXPECT_TRUE(log.ContainsError(e)) << e;
        }
        EXPECT_FALSE(game.InGameLoop());
        // A normal boot logs this once the first scene has loaded, so its absence shows that the
        // boot stopped earlier.
        EXPECT_FALSE(log.Contains("OnLoaded0. Initial"));
        fs::remove_all(root);
    }
}

// A level without its record plays (its win screen has no next level to lead to): the boot goes
// on, with one warning for each such level.
TEST(Startup, ALevelWithoutItsRecordStartsWithOneWarningNamingIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Change>> changes;
        std::vector<std::string> unrecorded;
    };
    // In "two", Level 1 is first made to lead to itself. Otherwise it would still lead to Level 2,
    // whose record is removed here, and that stops the boot, as the case "the next level's" above
    // shows.
    const Case cases[] = {
        {"every level has one", {}, {}},
        {"a level nothing leads to", {{"StaticData/Levels/SceneOnly.json", Removed()}}, {"Scene Only"}},
        {"two",
         {{"StaticData/Levels/Level1.json", Set("WinScreenLevelKey", "Level 1")},
          {"StaticData/Levels/Level2.json", Removed()},
          {"StaticData/Levels/SceneOnly.json", Removed()}},
         {"Level 2", "Scene Only"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = AssetsWith("", nullptr);
        for (const auto& [file, change] : c.changes) change(root / file);
        harness::Game game("startup-levels", [&] { engine::Resources::SetRoot(root); });
        engine::LogCapture log;
        EXPECT_TRUE(game.BootToGameLoop());
        EXPECT_FALSE(StartupError::HasFailed()) << StartupError::Summary();
        EXPECT_EQ(log.ErrorCount(), 0);
        // The total and the count for each name together rule out a repeated warning as well as
        // one for a level that has its record.
        EXPECT_EQ(log.Count("has no LevelStaticData"), static_cast<int>(c.unrecorded.size()));
        for (const auto& scene : c.unrecorded)
            EXPECT_EQ(log.Count("The level \"" + scene + "\" has no LevelStaticData"), 1) << scene;
        fs::remove_all(root);
    }
}
