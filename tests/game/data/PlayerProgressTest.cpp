// The progress record: a new game's values, its stored text, and reading it back.
#include <gtest/gtest.h>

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
    FakeStaticData() {
        global.HealthPacks = 3;
        global.Grenades = 2;
        global.RifleAmmo = 90;
        global.ShotgunAmmo = 24;
        rifle.MagazineMax = 30;
        shotgun.MagazineMax = 8;
    }
    void Load() override {}
    const Logic::ResourcesLoot::ResourcesStaticData* ForResource(Logic::ResourcesLoot::ResourcesId) const override {
        return nullptr;
    }
    const StaticData::LevelStaticData* ForLevel(const std::string&) const override { return nullptr; }
    const StaticData::GameGlobalData* ForGameGlobalData() const override { return &global; }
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
    const int expected[] = {90, 30, 24, 8, 0, 0, 0, 0, 2, 3};
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].second, expected[i]) << cases[i].first;
    EXPECT_EQ(p.WorldData.PositionOnLevel.Level, "Level 1");
    EXPECT_FALSE(p.WorldData.PositionOnLevel.Position.has_value());
}

TEST(PlayerProgress, ANewGameIsStoredAsOneCompactTextWithEveryMember) {
    FakeStaticData data;
    Data::PlayerProgress p(data, "Level 1");
    const std::string text = Data::DataExtensions::ToJson(p);
    EXPECT_EQ(text,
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
    Data::PlayerProgress p;
    p.HeroState = {12.5f, 100.0f};
    p.WorldData.PositionOnLevel = Data::PositionOnLevel("Level 2", {1.5f, -2.0f, 0.1f});
    p.WorldData.lootData1.Collected = 4;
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
    ASSERT_NE(back, nullptr);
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
    auto with = [&](auto edit) {
        auto copy = j;
        edit(copy);
        return copy.dump();
    };
    const std::pair<const char*, std::string> cases[] = {
        {"not valid JSON", "{\"HeroState\""},
        {"not a JSON object", "42"},
        {"LootData", with([](auto& c) { c.erase("LootData"); })},
        {"repeats the key \"x\"", with([](auto& c) {
             auto& d = c["WorldData"]["lootData1"]["LootPiecesOnScene"];
             d["_keys"] = {"x", "x"};
             d["_values"] = {{{"Position", {{"X", 0}, {"Y", 0}, {"Z", 0}}}, {"Loot", {{"Value", 1}}}},
                             {{"Position", {{"X", 0}, {"Y", 0}, {"Z", 0}}}, {"Loot", {{"Value", 2}}}}};
         })},
        {"2 keys but 0 values",
         with([](auto& c) { c["WorldData"]["lootData1"]["LootPiecesOnScene"]["_keys"] = {"x", "y"}; })},
    };
    for (const auto& [why, text] : cases) {
        engine::LogCapture log;
        EXPECT_EQ(Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(text), nullptr) << why;
        EXPECT_TRUE(log.ContainsError(why)) << why;
    }
    engine::LogCapture quiet;
    EXPECT_EQ(Data::DataExtensions::ToDeserialized<Data::PlayerProgress>(""), nullptr);
    EXPECT_EQ(quiet.ErrorCount(), 0);
}
