// The static data as the game ships it, and the global record's price map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/architecture/StartupError.h"
#include "game/architecture/StaticDataService.h"
#include "game/data/RecordError.h"

using namespace CodeBase;
using Logic::InventoryPlayer::AmmunitionId;
using Weapons::WeaponEnum;

namespace {

// Loads the shipped records anew for each test. The start-up error and the resource root are
// reached through static calls and so outlast a test; both are put back in TearDown, or a failure
// or a root from here would leak into the next test.
struct ShippedData : ::testing::Test {
    void SetUp() override {
        // Cleared before Load, so a failure the test finds was raised by this load and not left by
        // an earlier one.
        Infrastructure::StartupError::Reset();
        // Has to precede Load, which finds the records under this root.
        engine::Resources::SetRoot(SB_ASSET_DIR);
        data.Load();
    }
    void TearDown() override {
        engine::Resources::ResetRoot();
        Infrastructure::StartupError::Reset();
    }
    Infrastructure::StaticDataService data;
};

}  // namespace

// Pins exact shipped values, so a balance change in the asset files needs the matching number
// changed here.
TEST_F(ShippedData, HoldsTheRecordsTheGameNeeds) {
    EXPECT_FALSE(Infrastructure::StartupError::HasFailed()) << Infrastructure::StartupError::Summary();
    // ASSERT rather than EXPECT: the next line dereferences the record, and going on with a null
    // would crash the run.
    ASSERT_NE(data.ForLevel("Level 1"), nullptr);
    // The two levels name each other, so the chain is a loop: Level 1 leads to Level 2, and Level
    // 2 back to Level 1.
    EXPECT_EQ(data.ForLevel("Level 1")->WinScreenLevelKey, "Level 2");
    EXPECT_EQ(data.ForLevel("Level 2")->WinScreenLevelKey, "Level 1");
    EXPECT_EQ(data.ForLevel("level 1"), nullptr);  // keys are exact

    const std::tuple<WeaponEnum, int, Weapons::AmmoId> weapons[] = {
        {WeaponEnum::M16_Gun, 30, Weapons::AmmoId::Rifle},
        {WeaponEnum::shotgun, 8, Weapons::AmmoId::Shotgun},
        {WeaponEnum::granadeLauncher, 1, Weapons::AmmoId::GranadeLauncher},
    };
    for (const auto& [weapon, magazine, ammo] : weapons) {
        auto* w = data.ForWeapon(weapon);
        ASSERT_NE(w, nullptr) << Data::NameOf(weapon);
        EXPECT_EQ(w->MagazineMax, magazine);
        EXPECT_EQ(w->ammoId, ammo);
    }
    // An enumeration member without a record gives null, not a default record, so callers must
    // check the result.
    EXPECT_EQ(data.ForWeapon(WeaponEnum::AK47_Gun), nullptr);

    auto* global = data.ForGameGlobalData();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->HealthPacks, 3);
    EXPECT_EQ(global->Grenades, 2);
    EXPECT_EQ(global->RifleAmmo, 90);
    EXPECT_EQ(global->ShotgunAmmo, 24);
    // Each row is id, cost and amount added per purchase: 50 gold buys 30 rifle rounds.
    const std::tuple<AmmunitionId, int, int> prices[] = {
        {AmmunitionId::Rifle, 50, 30},
        {AmmunitionId::Shotgun, 50, 8},
        {AmmunitionId::Grenade, 100, 1},
        {AmmunitionId::HealthPack, 150, 1},
    };
    // The loop below looks up just the ids listed here, so the size check is what catches an extra
    // entry in the shipped list.
    ASSERT_EQ(global->AmmunitionBuyInfoDictionary.size(), std::size(prices));
    for (const auto& [id, cost, add] : prices) {
        EXPECT_EQ(global->AmmunitionBuyInfoDictionary.at(id).Cost, cost);
        EXPECT_EQ(global->AmmunitionBuyInfoDictionary.at(id).AddPerBuy, add);
    }

    auto& zombies = data.ForEnemyDictionary();
    EXPECT_EQ(zombies.size(), 12u);
    // Compares addresses: both calls must give the same dictionary, not a copy built for each
    // call.
    EXPECT_EQ(&zombies, &data.ForEnemyDictionary());
    // The bounds hold for all twelve types. The two exact checks after the loop sit at the ends of
    // the health range, 100 and 250.
    for (const auto& [type, record] : zombies) {
        EXPECT_GE(record->MaxHealth, 100);
        EXPECT_LE(record->MaxHealth, 250);
        EXPECT_GE(record->Damage, 10.0f);
        EXPECT_LE(record->Damage, 25.0f);
    }
    EXPECT_EQ(zombies.at(Enemy::ZombieType::zombieDef_01)->MaxHealth, 100);
    EXPECT_EQ(zombies.at(Enemy::ZombieType::fireman_03)->MaxHealth, 250);

    auto* gold = data.ForResource(Logic::ResourcesLoot::ResourcesId::Gold);
    auto* parts = data.ForResource(Logic::ResourcesLoot::ResourcesId::SpareParts);
    ASSERT_TRUE(gold && parts);
    EXPECT_EQ(gold->Amount, 15);
    EXPECT_EQ(gold->DropChance, 70);
    EXPECT_EQ(parts->Amount, 1);
    EXPECT_EQ(parts->DropChance, 25);
}

// The list is what a record file holds; the map is derived from it by OnAfterDeserialize and has
// to be rebuilt whenever the list changes.
TEST(GameGlobalData, ThePriceMapIsRebuiltFromTheListAndARepeatedIdIsReported) {
    StaticData::GameGlobalData g;
    g.BuyAmmunitionInfoList = {{AmmunitionId::Grenade, 100, 1}, {AmmunitionId::HealthPack, 150, 1}};
    g.OnAfterDeserialize();
    g.OnAfterDeserialize();  // a second read leaves no stale or doubled entries
    EXPECT_EQ(g.AmmunitionBuyInfoDictionary.size(), 2u);

    // An empty list must empty the map as well, so the old entries have to go even when there is
    // nothing to insert.
    g.BuyAmmunitionInfoList = {};
    g.OnAfterDeserialize();
    EXPECT_TRUE(g.AmmunitionBuyInfoDictionary.empty());

    engine::LogCapture log;
    // The two entries differ in price so that the test can tell which one wins: the first stays at
    // 100, and the later 5 is reported and dropped.
    g.BuyAmmunitionInfoList = {{AmmunitionId::Grenade, 100, 1}, {AmmunitionId::Grenade, 5, 9}};
    g.OnAfterDeserialize();
    EXPECT_TRUE(log.ContainsError("\"Grenade\" twice"));
    EXPECT_EQ(g.AmmunitionBuyInfoDictionary.at(AmmunitionId::Grenade).Cost, 100);
}

namespace {

// One way to spoil a good record. The test loads the file, applies the edit and expects a
// RecordError that names the field and gives the reason.
struct BadStaticValue {
    const char* file;   // a shipped record, the good base
    const char* field;  // the member broken, as the error names it
    std::function<void(nlohmann::json&)> edit;
    // A fragment searched for in the error's text, so the rest of the wording may change freely.
    const char* why;
};

// Reads `j` as the record kind kept under `file`, the way the resource system does; whether a
// record came out.
bool ReadAs(const std::string& file, const nlohmann::json& j) {
    using engine::JsonRecord;
    // The folder in the path picks the record type. A RecordError is not caught here but passes
    // through to the caller.
    if (file.starts_with("StaticData/Weapon/"))
        return JsonRecord::FromJsonValue<Weapons::WeaponStaticData>(j).has_value();
    if (file.starts_with("StaticData/Enemy/"))
        return JsonRecord::FromJsonValue<StaticData::EnemyStaticData>(j).has_value();
    if (file.starts_with("StaticData/ResourcesStaticData/"))
        return JsonRecord::FromJsonValue<Logic::ResourcesLoot::ResourcesStaticData>(j).has_value();
    if (file.starts_with("StaticData/Levels/"))
        return JsonRecord::FromJsonValue<StaticData::LevelStaticData>(j).has_value();
    // Any other path is read as the global record, so a new kind of record needs its own branch
    // above.
    return JsonRecord::FromJsonValue<StaticData::GameGlobalData>(j).has_value();
}

}  // namespace

TEST(StaticDataRecords, AValueThatDoesNotFitItsFieldThrowsARecordErrorNamingIt) {
    using J = nlohmann::json;
    const char* weapon = "StaticData/Weapon/M16_Gun";
    const char* enemy = "StaticData/Enemy/zombieDef_01";
    const char* gold = "StaticData/ResourcesStaticData/Gold";
    const char* level = "StaticData/Levels/Level1";
    const char* global = "StaticData/Game/GameGlobalData";
    // The numbers sit just outside what a field can hold. 1e10 is whole but above 2147483647,
    // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits, and 1e300 fits a double
    // but not a float. A null counts as the wrong type, while an erased member is "missing".
    // Inside a list the field name carries the zero-based index, as in
    // BuyAmmunitionInfoList[1].Cost.
    const BadStaticValue cases[] = {
        {weapon, "MagazineMax", [](J& j) { j["MagazineMax"] = 7.5; }, "not a whole number"},
        {weapon, "weaponID", [](J& j) { j["weaponID"] = 1e10; }, "32-bit integer"},
        {weapon, "weaponClass", [](J& j) { j["weaponClass"] = "1"; }, "not a number"},
        {weapon, "weaponEnum", [](J& j) { j["weaponEnum"] = "Laser"; },
         "unknown enumeration member \"Laser\""},
        {weapon, "ammoId", [](J& j) { j["ammoId"] = 2.5; }, "not a whole number"},
        {weapon, "prefab", [](J& j) { j["prefab"] = 5; }, "not a string"},
        {weapon, "weaponName", [](J& j) { j["weaponName"] = nullptr; }, "not a string"},
        {enemy, "Damage", [](J& j) { j["Damage"] = "10"; }, "not a number"},
        {enemy, "Damage", [](J& j) { j["Damage"] = 1e300; }, "32-bit float"},
        {enemy, "MaxHealth", [](J& j) { j["MaxHealth"] = true; }, "not a number"},
        {enemy, "ZombieType", [](J& j) { j["ZombieType"] = 4294967296LL; }, "32-bit integer"},
        {enemy, "Prefab", [](J& j) { j.erase("Prefab"); }, "missing"},
        {gold, "DropChance", [](J& j) { j["DropChance"] = 70.5; }, "not a whole number"},
        {gold, "Amount", [](J& j) { j["Amount"] = -3000000000LL; }, "32-bit integer"},
        {gold, "resourcesID", [](J& j) { j["resourcesID"] = "Silver"; }, "unknown enumeration member"},
        {level, "LevelKey", [](J& j) { j["LevelKey"] = 1; }, "not a string"},
        {level, "WinScreenLevelKey", [](J& j) { j.erase("WinScreenLevelKey"); }, "missing"},
        {global, "Grenades", [](J& j) { j["Grenades"] = nullptr; }, "not a number"},
        {global, "BuyAmmunitionInfoList[1].Cost", [](J& j) { j["BuyAmmunitionInfoList"][1]["Cost"] = 2.5; },
         "not a whole number"},
        {global, "BuyAmmunitionInfoList[0].AmmunitionId",
         [](J& j) { j["BuyAmmunitionInfoList"][0]["AmmunitionId"] = "Rocket"; },
         "unknown enumeration member"},
        {global, "BuyAmmunitionInfoList[2]", [](J& j) { j["BuyAmmunitionInfoList"][2] = 3; },
         "not a JSON object"},
        {global, "BuyAmmunitionInfoList", [](J& j) { j["BuyAmmunitionInfoList"] = J::object(); },
         "not a JSON array"},
    };
    engine::Resources::SetRoot(SB_ASSET_DIR);
    for (const auto& c : cases) {
        auto j = engine::Resources::LoadJson(c.file);
        ASSERT_TRUE(j) << c.file;
        // The unedited record must read cleanly first; otherwise the error caught later might not
        // come from the edit.
        ASSERT_TRUE(ReadAs(c.file, *j)) << c.file;
        c.edit(*j);
        try {
            ReadAs(c.file, *j);
            // Reached when the read returns at all, even with no record: a bad value has to throw,
            // not just yield nothing.
            ADD_FAILURE() << c.file << " " << c.field << ": read without an error";
        } catch (const Data::RecordError& e) {
            EXPECT_EQ(e.field(), c.field) << c.file << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.file << ": " << e.what();
        }
    }
    engine::Resources::ResetRoot();
}

TEST(StaticDataRecords, RangesAreLeftToTheStartUpCheck) {
    // Reading only makes sure a value fits its field; whether the game can live with it is
    // decided once everything is loaded.
    auto j = nlohmann::json::parse(R"({"ResourceName":"Gold","ResourcePrefab":"Loot/Gold","Amount":-1,)"
                                   R"("DropChance":250.0,"resourcesID":1})");
    // 250.0 has no fraction, so a whole-number field takes it, unlike the 70.5 in the cases above.
    // The enumeration is given by number here: 1 becomes SpareParts.
    auto record = engine::JsonRecord::FromJsonValue<Logic::ResourcesLoot::ResourcesStaticData>(j);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Amount, -1);
    EXPECT_EQ(record->DropChance, 250);
    EXPECT_EQ(record->resourcesID, Logic::ResourcesLoot::ResourcesId::SpareParts);
}

// Without this refusal one of the two magazine sizes, 30 or 3000, would be picked without a word.
TEST(StaticDataRecords, AFileThatRepeatsAKeyIsNotRead) {
    // mkdtemp writes the unique name over the six X's in place, so it needs a writable string
    // rather than a literal.
    std::string tmpl = (std::filesystem::temp_directory_path() / "sb-static-XXXXXX").string();
    const std::filesystem::path root = ::mkdtemp(tmpl.data());
    std::filesystem::create_directories(root / "StaticData" / "Weapon");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(root / "StaticData" / "Weapon" / "M16_Gun.json")
        << R"({"weaponName":"M16","weaponClass":1,"weaponID":1,"description":"","MagazineMax":30,)"
           R"("MagazineMax":3000,"prefab":"Weapons/M16_Gun","weaponEnum":"M16_Gun","ammoId":"Rifle"})";
    engine::Resources::SetRoot(root);
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<Weapons::WeaponStaticData>("StaticData/Weapon/M16_Gun"), nullptr);
    EXPECT_TRUE(log.ContainsError("\"MagazineMax\" is repeated"));
    EXPECT_TRUE(log.ContainsError("M16_Gun.json"));
    // The root is reset before the directory is removed, so it never points at a deleted folder.
    engine::Resources::ResetRoot();
    std::filesystem::remove_all(root);
}
