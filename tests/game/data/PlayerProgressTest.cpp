// The progress record: a new game's values, its stored text, and reading it back.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/architecture/IStaticDataService.h"
#include "game/data/DataExtensions.h"
#include "game/data/PlayerProgress.h"

using namespace CodeBase;

namespace {

// Static data with just what a new record reads.
class FakeStaticData : public Infrastructure::IStaticDataService {
public:
    // Stands in for the loaded data with six amounts that differ from one another (3, 2, 90, 24,
    // 30, 8), so a record that mixes two of them up cannot pass. The expected numbers and the
    // stored text in the tests below repeat these values, so a change here has to be made there
    // too.
    FakeStaticData() {
        global.HealthPacks = 3;
        global.Grenades = 2;
        global.RifleAmmo = 90;
        global.ShotgunAmmo = 24;
        rifle.MagazineMax = 30;
        shotgun.MagazineMax = 8;
    }
    // Nothing to load: the constructor has already set the values, so the fake can be used as soon
    // as it exists.
    void Load() override {}
    const Logic::ResourcesLoot::ResourcesStaticData* ForResource(
        Logic::ResourcesLoot::ResourcesId) const override {
        return nullptr;
    }
    const StaticData::LevelStaticData* ForLevel(const std::string&) const override { return nullptr; }
    // Points into the fake itself, so it is good only as long as the fake lives. The tests declare
    // the fake before the record built from it, which makes it outlive that record.
    const StaticData::GameGlobalData* ForGameGlobalData() const override { return &global; }
    // A weapon other than these two has no data and gives null. Building a new record has to cope
    // with that; the pistol and grenade launcher counts are expected to be 0 below.
    const Weapons::WeaponStaticData* ForWeapon(Weapons::WeaponEnum w) const override {
        if (w == Weapons::WeaponEnum::M16_Gun) return &rifle;
        if (w == Weapons::WeaponEnum::shotgun) return &shotgun;
        return nullptr;
    }
    EnemyDictionary& ForEnemyDictionary() override { return zombies; }

    StaticData::GameGlobalData global;
    Weapons::WeaponStaticData rifle, shotgun;
    EnemyDictionary zombies;
};

}  // namespace

TEST(PlayerProgress, ANewGameStartsWithFullMagazinesAndTheGlobalAmounts) {
    FakeStaticData data;
    Data::PlayerProgress p(data, "Level 1");
    // Each value carries its member's name, so that a failure in the loop says which member is
    // wrong instead of giving a bare index.
    const std::pair<const char*, int> cases[] = {
        {"RifleAmmo", p.AmmoData.RifleAmmo},
        {"RifleMagazineAmmo", p.AmmoData.RifleMagazineAmmo},
        {"ShotgunAmmo", p.AmmoData.ShotgunAmmo},
        {"ShotgunMagazineAmmo", p.AmmoData.ShotgunMagazineAmmo},
        {"PistolAmmo", p.AmmoData.PistolAmmo},
        {"PistolMagazineAmmo", p.AmmoData.PistolMagazineAmmo},
        {"GrenadeLauncherAmmo", p.AmmoData.GrenadeLauncherAmmo},
        {"GrenadeLauncherMagazineAmmo", p.AmmoData.GrenadeLauncherMagazineAmmo},
        {"Grenades", p.AmmunitionData.Grenades},
        {"HealhPacks", p.AmmunitionData.HealhPacks},
    };
    // Matched to the cases by position: 90 and 30 are the rifle's reserve and magazine, 24 and 8
    // the shotgun's, 2 the grenades and 3 the health packs. The loop takes its length from the
    // cases alone, so a new case needs its number here at the same place.
    const int expected[] = {90, 30, 24, 8, 0, 0, 0, 0, 2, 3};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].second, expected[i]) << cases[i].first;
    EXPECT_EQ(p.WorldData.PositionOnLevel.Level, "Level 1");
    // A new record has no position at all, which is not the same as standing at the origin. The
    // stored text does not keep the two apart: the next test expects this unset position to be
    // written as three zeros.
    EXPECT_FALSE(p.WorldData.PositionOnLevel.Position.has_value());
}

TEST(PlayerProgress, ANewGameIsStoredAsOneCompactTextWithEveryMember) {
    FakeStaticData data;
    Data::PlayerProgress p(data, "Level 1");
    const std::string text = Data::DataExtensions::ToJson(p);
    // The comparison is exact, so it fixes the order of the members, the spelling of the keys
    // (HealhPacks and lootData1 included) and the number format, 0.0 for floats and 0 for
    // integers. Renaming a key would make saves already stored read as lacking that member. The
    // dictionary is written as two parallel arrays, _keys and _values.
    EXPECT_EQ(
        text,
        R"({"HeroState":{"CurrentHP":0.0,"MaxHP":0.0},)"
        R"("WorldData":{"PositionOnLevel":{"Level":"Level 1","Position":{"X":0.0,"Y":0.0,"Z":0.0}},)"
        R"("lootData1":{"Collected":0,"LootPiecesOnScene":{"_keys":[],"_values":[]}}},)"
        R"("HeroStats":{"Damage":0.0,"DamageRadius":0.0},"KillData":{"ClearedSpawners":[]},)"
        R"("ActionPanelData":{"slot1":0,"slot2":0,"slot3":0},"LootData":{"GoldAmount":0,"SparePartsAmount":0},)"
        R"("AmmoData":{"PistolAmmo":0,"PistolMagazineAmmo":0,"RifleAmmo":90,"RifleMagazineAmmo":30,)"
        R"("ShotgunAmmo":24,"ShotgunMagazineAmmo":8,"GrenadeLauncherAmmo":0,"GrenadeLauncherMagazineAmmo":0},)"
        R"("AmmunitionData":{"Grenades":2,"HealhPacks":3}})");
}

TEST(PlayerProgress, WritingAndReadingBackKeepsEveryStoredMember) {
    // Starts from a default record, without static data, and gives the members values of their
    // own, so that one lost on the way cannot hide behind a new game's value.
    Data::PlayerProgress p;
    p.HeroState = {12.5f, 100.0f};
    // 0.1f has no exact binary form, so it shows whether a float survives the trip through decimal
    // text unchanged.
    p.WorldData.PositionOnLevel = Data::PositionOnLevel("Level 2", {1.5f, -2.0f, 0.1f});
    p.WorldData.lootData1.Collected = 4;
    // Two pieces with different contents, put in as b and then a. Looking up "a" after reading
    // back must give 9, which fails if keys and values are paired wrongly.
    p.WorldData.lootData1.LootPiecesOnScene.Dictionary["b"] = Data::LootPieceData({1, 2, 3}, Data::Loot{7});
    p.WorldData.lootData1.LootPiecesOnScene.Dictionary["a"] = Data::LootPieceData({4, 5, 6}, Data::Loot{9});
    p.HeroStats = {3.0f, 0.25f};
    p.KillData.ClearedSpawners = {"north", "south"};
    p.ActionPanelData = {Weapons::WeaponEnum::M16_Gun, Weapons::WeaponEnum::shotgun,
                         Weapons::WeaponEnum::granadeLauncher};
    p.LootData = {40, 7};
    p.AmmoData.RifleAmmo = 61;
    p.AmmoData.ShotgunMagazineAmmo = 3;
    p.AmmunitionData.HealhPacks = 1;

    const std::string text = Data::DataExtensions::ToJson(p);
    auto back = Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(text);
    // A failed read gives null, so the test has to stop here before the record is used.
    ASSERT_NE(back, nullptr);
    // Writing the copy again compares all that is stored in one go. It would not notice a member
    // that the writer leaves out, since both texts would lack it; the direct checks that follow
    // look at some members themselves.
    EXPECT_EQ(Data::DataExtensions::ToJson(*back), text);
    EXPECT_EQ(back->WorldData.PositionOnLevel.Position, (Data::Vector3Data{1.5f, -2.0f, 0.1f}));
    ASSERT_EQ(back->WorldData.lootData1.LootPiecesOnScene.Dictionary.size(), 2u);
    EXPECT_EQ(back->WorldData.lootData1.LootPiecesOnScene.Dictionary.at("a").Loot.Value, 9);
    EXPECT_EQ(back->ActionPanelData.slot3, Weapons::WeaponEnum::granadeLauncher);
    EXPECT_EQ(back->LootData.GoldAmount, 40);
    // Saving twice without a change stores the same text.
    EXPECT_EQ(Data::DataExtensions::ToJson(p), text);
}

TEST(PlayerProgress, UnreadableTextsGiveNoRecordAndSayWhy) {
    FakeStaticData data;
    Data::PlayerProgress good(data, "Level 1");
    auto j = nlohmann::ordered_json::parse(Data::DataExtensions::ToJson(good));
    // Edits a copy of the good document and returns its text, so that one case's damage does not
    // reach the next.
    auto with = [&](auto edit) {
        auto copy = j;
        edit(copy);
        return copy.dump();
    };
    // First a piece of the error expected in the log, then the text to read.
    const std::pair<const char*, std::string> cases[] = {
        {"not valid JSON", "{\"HeroState\""},
        {"not a JSON object", "42"},
        {"repeats the key \"x\"", with([](auto& c) {
             // Keys and values are both two long here, so the lengths agree and the repeated key
             // is the one thing left to object to.
             auto& d = c["WorldData"]["lootData1"]["LootPiecesOnScene"];
             d["_keys"] = {"x", "x"};
             d["_values"] = {{{"Position", {{"X", 0}, {"Y", 0}, {"Z", 0}}}, {"Loot", {{"Value", 1}}}},
                             {{"Position", {{"X", 0}, {"Y", 0}, {"Z", 0}}}, {"Loot", {{"Value", 2}}}}};
         })},
        {"2 keys but 0 values", with([](auto& c) {
             // A new game has no loot pieces, so _values stays empty and the lengths are 2 and 0.
             c["WorldData"]["lootData1"]["LootPiecesOnScene"]["_keys"] = {"x", "y"};
         })},
    };
    for (const auto& [why, text] : cases) {
        // A new capture for each case keeps an error logged by an earlier one from satisfying this
        // check.
        engine::LogCapture log;
        EXPECT_EQ(Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(text), nullptr) << why;
        EXPECT_TRUE(log.ContainsError(why)) << why;
    }
    // No record does not have to mean an error: this read must also give null, but leave no error
    // in the log.
    engine::LogCapture quiet;
    EXPECT_EQ(Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(""), nullptr);
    EXPECT_EQ(quiet.ErrorCount(), 0);
}

namespace {

// The stored text of a record with one loot piece and two cleared spawners, so that every kind
// of member (nested records, arrays, the dictionary's arrays) is there to be broken.
nlohmann::ordered_json StoredRecord() {
    // The fake may go out of scope on return, because what is handed back is parsed from text and
    // holds nothing of the record or the fake.
    FakeStaticData data;
    Data::PlayerProgress p(data, "Level 1");
    // Tests below rely on these contents: they edit _keys[0], _values[0] and ClearedSpawners[1],
    // and look for the piece's X of 1 and Z of 3. With fewer entries the JSON library's operator[]
    // would not fail on a missing index but fill the array up with nulls, and a case would then
    // test something else.
    p.WorldData.lootData1.LootPiecesOnScene.Dictionary["piece"] =
        Data::LootPieceData({1, 2, 3}, Data::Loot{5});
    p.KillData.ClearedSpawners = {"north", "south"};
    return nlohmann::ordered_json::parse(Data::DataExtensions::ToJson(p));
}

}  // namespace

TEST(PlayerProgress, AValueThatDoesNotFitItsFieldMakesTheRecordUnreadableAndIsNamed) {
    using J = nlohmann::ordered_json;
    struct Case {
        const char* field;  // named in the error, from the record's root
        std::function<void(J&)> edit;
        // Part of the reason given in the error.
        const char* why;
    };
    // Several values sit just past a limit or would look fine after a plain cast. 2147483648 and
    // -2147483649 are one beyond either end of a 32-bit integer; 18446744073709551615 would become
    // -1 if squeezed into a signed 64-bit one; 1e10 is whole but too large; -0.5 would be cut to
    // 0; true would convert to 1; and 1e39 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {"AmmoData.RifleAmmo", [](J& j) { j["AmmoData"]["RifleAmmo"] = 2.5; }, "not a whole number"},
        {"LootData.GoldAmount", [](J& j) { j["LootData"]["GoldAmount"] = 2147483648LL; }, "32-bit integer"},
        {"LootData.SparePartsAmount", [](J& j) { j["LootData"]["SparePartsAmount"] = -2147483649LL; },
         "32-bit integer"},
        {"AmmoData.ShotgunAmmo", [](J& j) { j["AmmoData"]["ShotgunAmmo"] = 18446744073709551615ULL; },
         "32-bit integer"},
        {"AmmoData.PistolAmmo", [](J& j) { j["AmmoData"]["PistolAmmo"] = 1e10; }, "32-bit integer"},
        {"AmmunitionData.Grenades", [](J& j) { j["AmmunitionData"]["Grenades"] = "3"; }, "not a number"},
        {"AmmunitionData.HealhPacks", [](J& j) { j["AmmunitionData"]["HealhPacks"] = true; }, "not a number"},
        // A NaN written by the JSON library comes back as null.
        {"HeroState.CurrentHP", [](J& j) { j["HeroState"]["CurrentHP"] = nullptr; }, "not a number"},
        {"HeroState.MaxHP", [](J& j) { j["HeroState"]["MaxHP"] = 1e39; }, "32-bit float"},
        {"HeroStats.Damage", [](J& j) { j["HeroStats"]["Damage"] = J::array(); }, "not a number"},
        {"WorldData.PositionOnLevel.Position.X",
         [](J& j) { j["WorldData"]["PositionOnLevel"]["Position"]["X"] = "0"; }, "not a number"},
        {"WorldData.PositionOnLevel.Level", [](J& j) { j["WorldData"]["PositionOnLevel"]["Level"] = 7; },
         "not a string"},
        {"WorldData.PositionOnLevel.Position",
         [](J& j) { j["WorldData"]["PositionOnLevel"]["Position"] = 0; }, "not a JSON object"},
        {"ActionPanelData.slot2", [](J& j) { j["ActionPanelData"]["slot2"] = 20.5; }, "not a whole number"},
        {"WorldData.lootData1.Collected", [](J& j) { j["WorldData"]["lootData1"]["Collected"] = -0.5; },
         "not a whole number"},
        {"WorldData.lootData1.LootPiecesOnScene._values[0].Loot.Value",
         [](J& j) { j["WorldData"]["lootData1"]["LootPiecesOnScene"]["_values"][0]["Loot"]["Value"] = 1.5; },
         "not a whole number"},
        {"WorldData.lootData1.LootPiecesOnScene._keys[0]",
         [](J& j) { j["WorldData"]["lootData1"]["LootPiecesOnScene"]["_keys"][0] = 1; }, "not a string"},
        {"KillData.ClearedSpawners[1]", [](J& j) { j["KillData"]["ClearedSpawners"][1] = 5; },
         "not a string"},
        {"KillData.ClearedSpawners", [](J& j) { j["KillData"]["ClearedSpawners"] = "north"; },
         "not a JSON array"},
    };
    for (const auto& c : cases) {
        auto j = StoredRecord();
        c.edit(j);
        engine::LogCapture log;
        EXPECT_EQ(Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(j.dump()), nullptr) << c.field;
        // The colon closes the path, so an error about Position.X does not count as one about
        // Position.
        EXPECT_TRUE(log.ContainsError(std::string(c.field) + ": ")) << c.field;
        EXPECT_TRUE(log.ContainsError(c.why)) << c.field;
        // With a single error in the log, the path and the reason found above must stand in the
        // same message.
        EXPECT_EQ(log.ErrorCount(), 1) << c.field;
    }
}

// A save from a version before a member was added still loads: only what it lacks starts empty.
TEST(PlayerProgress, AnAbsentMemberTakesItsEmptyValueWithOneWarningNamingIt) {
    using J = nlohmann::ordered_json;
    using P = Data::PlayerProgress;
    struct Case {
        std::vector<std::string> absent;  // named in the warnings, from the record's root
        std::function<void(J&)> edit;
        std::function<bool(const P&)> empty;  // the absent member reads empty
    };
    // An absent count reads as 0, not as a new game's amount: the rifle's magazine gives 0 rather
    // than 30, while the 90 beside it is kept. A missing object gets one warning for itself and
    // none for its members, so an empty root gives eight. An object that is there but empty gives
    // one for each member it lacks, as with _keys and _values.
    const Case cases[] = {
        {{"AmmoData.RifleMagazineAmmo"}, [](J& j) { j["AmmoData"].erase("RifleMagazineAmmo"); },
         [](const P& p) { return p.AmmoData.RifleMagazineAmmo == 0 && p.AmmoData.RifleAmmo == 90; }},
        {{"LootData"}, [](J& j) { j.erase("LootData"); },
         [](const P& p) { return p.LootData.GoldAmount == 0 && p.LootData.SparePartsAmount == 0; }},
        {{"WorldData.PositionOnLevel.Level"}, [](J& j) { j["WorldData"]["PositionOnLevel"].erase("Level"); },
         [](const P& p) { return p.WorldData.PositionOnLevel.Level.empty(); }},
        {{"KillData.ClearedSpawners"}, [](J& j) { j["KillData"].erase("ClearedSpawners"); },
         [](const P& p) { return p.KillData.ClearedSpawners.empty(); }},
        {{"WorldData.lootData1.LootPiecesOnScene._values[0].Loot.Value"},
         [](J& j) { j["WorldData"]["lootData1"]["LootPiecesOnScene"]["_values"][0]["Loot"].erase("Value"); },
         [](const P& p) {
             // The lookup throws if the key is gone, so this also needs the piece itself to
             // survive the loss of its loot value.
             return p.WorldData.lootData1.LootPiecesOnScene.Dictionary.at("piece").Loot.Value == 0 &&
                    p.WorldData.lootData1.LootPiecesOnScene.Dictionary.at("piece").Position.Z == 3.0f;
         }},
        {{"WorldData.lootData1.LootPiecesOnScene._keys", "WorldData.lootData1.LootPiecesOnScene._values"},
         [](J& j) { j["WorldData"]["lootData1"]["LootPiecesOnScene"] = J::object(); },
         [](const P& p) { return p.WorldData.lootData1.LootPiecesOnScene.Dictionary.empty(); }},
        {{"HeroState", "WorldData", "HeroStats", "KillData", "ActionPanelData", "LootData", "AmmoData",
          "AmmunitionData"},
         [](J& j) { j = J::object(); },
         [](const P& p) { return p.AmmoData.RifleAmmo == 0 && p.WorldData.PositionOnLevel.Level.empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.absent.front());
        auto j = StoredRecord();
        c.edit(j);
        engine::LogCapture log;
        auto record = Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(j.dump());
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(c.empty(*record));
        EXPECT_EQ(log.ErrorCount(), 0);
        // Counts entries of all levels, and stops the test on a mismatch because the loop below
        // indexes the entries by the same numbers.
        ASSERT_EQ(log.Entries().size(), c.absent.size());
        for (std::size_t i = 0; i < c.absent.size(); ++i) {
            EXPECT_EQ(log.Entries()[i].level, engine::LogLevel::Warning);
            // The warnings are expected in the order the case lists them. The quotes on both sides
            // make the path match whole: "LootData" is not found in a warning about
            // "LootData.GoldAmount".
            EXPECT_NE(log.Entries()[i].text.find("\"" + c.absent[i] + "\""), std::string::npos)
                << log.Entries()[i].text;
        }
        // The next save writes the whole layout again, and it reads back without a word.
        const std::string text = Data::DataExtensions::ToJson(*record);
        // Eight is the number of members at the record's root, so a new one there changes it.
        EXPECT_EQ(J::parse(text).size(), 8u);
        // Drops the warnings of the first read, so that what is checked next comes from the second
        // read alone.
        log.Clear();
        ASSERT_NE(Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(text), nullptr);
        EXPECT_TRUE(log.Entries().empty());
    }
}

// Leniency is for absence only: a text that also holds a value that does not fit is unreadable,
// and only that is reported.
TEST(PlayerProgress, AnAbsentMemberBesideAValueThatDoesNotFitStillFailsTheRecord) {
    auto j = StoredRecord();
    j["AmmoData"].erase("RifleAmmo");
    j["LootData"]["GoldAmount"] = "lots";
    engine::LogCapture log;
    EXPECT_EQ(Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(j.dump()), nullptr);
    EXPECT_TRUE(log.ContainsError("LootData.GoldAmount: "));
    // Counts warnings as well as errors, so a warning about the absent RifleAmmo would make it
    // two.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count("RifleAmmo"), 0);
}

TEST(PlayerProgress, AKeyRepeatedInsideOneObjectMakesTheRecordUnreadable) {
    // The JSON library alone would keep the last of the two quietly.
    const std::string good = StoredRecord().dump();
    // The text to look for, exactly as the library prints it, and the path expected in the error.
    // The search takes the first match: "X":1.0 finds the loot piece, because the player's
    // position, which comes earlier, has an X of 0.0.
    const std::pair<const char*, const char*> cases[] = {
        {"\"GoldAmount\":0,", "LootData.GoldAmount"},
        {"\"X\":1.0,", "WorldData.lootData1.LootPiecesOnScene._values[0].Position.X"},
        {"\"HeroState\":{", "HeroState.CurrentHP"},
    };
    for (const auto& [member, named] : cases) {
        std::string text = good;
        const auto at = text.find(member);
        ASSERT_NE(at, std::string::npos) << member;
        // For "GoldAmount":0, the part before the colon is the quoted name, so the text becomes
        // "GoldAmount":0,"GoldAmount":500, and goes on with the next member. This needs a member
        // that is not the last of its object, since the match includes the comma after it.
        const std::string m = member;
        // Repeat the member right after itself ("HeroState":{ repeats its first member instead).
        if (m.back() == '{')
            text.insert(at + m.size(), "\"CurrentHP\":5.0,");
        else
            text.insert(at + m.size(), m.substr(0, m.find(':')) + ":500,");
        engine::LogCapture log;
        EXPECT_EQ(Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(text), nullptr) << text;
        EXPECT_TRUE(log.ContainsError(std::string("\"") + named + "\" is repeated")) << text;
    }
}

TEST(PlayerProgress, RangesAreNotCheckedWhenReading) {
    // A new game stores health 0, a count may go below zero, and 30.0 is still thirty.
    auto j = StoredRecord();
    j["HeroState"]["MaxHP"] = 0;
    // The two ends of the 32-bit range are still accepted; the values refused in the earlier test
    // lie one beyond them.
    j["LootData"]["GoldAmount"] = -2147483648LL;
    j["LootData"]["SparePartsAmount"] = 2147483647;
    // Accepted because nothing follows the decimal point but zero, where 2.5 is refused.
    j["AmmoData"]["RifleAmmo"] = 30.0;
    j["ActionPanelData"]["slot1"] = 99;  // names no weapon, as 0 does
    j["WorldData"]["PositionOnLevel"]["Position"]["Y"] = -3;
    engine::LogCapture log;
    auto back = Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(j.dump());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(back->LootData.GoldAmount, -2147483648);
    EXPECT_EQ(back->LootData.SparePartsAmount, 2147483647);
    EXPECT_EQ(back->AmmoData.RifleAmmo, 30);
    // The number passes through the enum unchanged, so code that uses a slot after loading can
    // meet a value that no weapon has.
    EXPECT_EQ(static_cast<int>(back->ActionPanelData.slot1), 99);
    EXPECT_EQ(back->WorldData.PositionOnLevel.Position->Y, -3.0f);
}

TEST(PlayerProgress, ANonFiniteValueIsStoredAsZeroWithAnErrorAndTheRestIsKept) {
    FakeStaticData data;
    Data::PlayerProgress p(data, "Level 1");
    // Not-a-number and both infinities, each in a different place: a plain member, the optional
    // position and a value inside the dictionary.
    p.HeroState.CurrentHP = std::numeric_limits<float>::quiet_NaN();
    p.HeroState.MaxHP = 100.0f;
    p.WorldData.PositionOnLevel.Position =
        Data::Vector3Data(std::numeric_limits<float>::infinity(), 2.0f, 3.0f);
    p.WorldData.lootData1.LootPiecesOnScene.Dictionary["piece"] =
        Data::LootPieceData({1, -std::numeric_limits<float>::infinity(), 3}, Data::Loot{5});
    p.LootData.GoldAmount = 40;

    engine::LogCapture log;
    const std::string text = Data::DataExtensions::ToJson(p);
    // One error for each bad number; the finite ones beside them cause none.
    EXPECT_EQ(log.ErrorCount(), 3);
    for (const char* member : {"HeroState.CurrentHP", "WorldData.PositionOnLevel.Position.X",
                               "WorldData.lootData1.LootPiecesOnScene._values[0].Position.Y"})
        EXPECT_TRUE(log.ContainsError(std::string(member) + " is not a finite number")) << member;
    // JSON has no form for these numbers and the library would print null, which the reader
    // refuses as "not a number". A single null would thus cost the player the whole record, not
    // just one value.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;

    // The text stays readable, and nothing else in it is lost.
    log.Clear();
    auto back = Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(back->HeroState.CurrentHP, 0.0f);
    EXPECT_EQ(back->HeroState.MaxHP, 100.0f);
    // Only the infinite X has become 0; Y and Z keep their values.
    EXPECT_EQ(back->WorldData.PositionOnLevel.Position, (Data::Vector3Data{0.0f, 2.0f, 3.0f}));
    EXPECT_EQ(back->WorldData.lootData1.LootPiecesOnScene.Dictionary.at("piece").Position,
              (Data::Vector3Data{1.0f, 0.0f, 3.0f}));
    EXPECT_EQ(back->LootData.GoldAmount, 40);
}
