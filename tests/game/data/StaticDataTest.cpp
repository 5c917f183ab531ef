// The static data as the game ships it, and the global record's price map.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/architecture/StartupError.h"
#include "game/architecture/StaticDataService.h"

using namespace CodeBase;
using Logic::InventoryPlayer::AmmunitionId;
using Weapons::WeaponEnum;

namespace {

struct ShippedData : ::testing::Test {
    void SetUp() override {
        Infrastructure::StartupError::Reset();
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

TEST_F(ShippedData, HoldsTheRecordsTheGameNeeds) {
    EXPECT_FALSE(Infrastructure::StartupError::HasFailed()) << Infrastructure::StartupError::Summary();
    ASSERT_NE(data.ForLevel("Level 1"), nullptr);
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
    EXPECT_EQ(data.ForWeapon(WeaponEnum::AK47_Gun), nullptr);

    auto* global = data.ForGameGlobalData();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->HealthPacks, 3);
    EXPECT_EQ(global->Grenades, 2);
    EXPECT_EQ(global->RifleAmmo, 90);
    EXPECT_EQ(global->ShotgunAmmo, 24);
    const std::tuple<AmmunitionId, int, int> prices[] = {
        {AmmunitionId::Rifle, 50, 30},
        {AmmunitionId::Shotgun, 50, 8},
        {AmmunitionId::Grenade, 100, 1},
        {AmmunitionId::HealthPack, 150, 1},
    };
    ASSERT_EQ(global->AmmunitionBuyInfoDictionary.size(), std::size(prices));
    for (const auto& [id, cost, add] : prices) {
        EXPECT_EQ(global->AmmunitionBuyInfoDictionary.at(id).Cost, cost);
        EXPECT_EQ(global->AmmunitionBuyInfoDictionary.at(id).AddPerBuy, add);
    }

    auto& zombies = data.ForEnemyDictionary();
    EXPECT_EQ(zombies.size(), 12u);
    EXPECT_EQ(&zombies, &data.ForEnemyDictionary());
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

TEST(GameGlobalData, ThePriceMapIsRebuiltFromTheListAndARepeatedIdIsReported) {
    StaticData::GameGlobalData g;
    g.BuyAmmunitionInfoList = {{AmmunitionId::Grenade, 100, 1}, {AmmunitionId::HealthPack, 150, 1}};
    g.OnAfterDeserialize();
    g.OnAfterDeserialize();  // a second read leaves no stale or doubled entries
    EXPECT_EQ(g.AmmunitionBuyInfoDictionary.size(), 2u);

    g.BuyAmmunitionInfoList = {};
    g.OnAfterDeserialize();
    EXPECT_TRUE(g.AmmunitionBuyInfoDictionary.empty());

    engine::LogCapture log;
    g.BuyAmmunitionInfoList = {{AmmunitionId::Grenade, 100, 1}, {AmmunitionId::Grenade, 5, 9}};
    g.OnAfterDeserialize();
    EXPECT_TRUE(log.ContainsError("\"Grenade\" twice"));
    EXPECT_EQ(g.AmmunitionBuyInfoDictionary.at(AmmunitionId::Grenade).Cost, 100);
}

TEST(StaticDataRecords, AnUnknownMemberNameIsADataError) {
    engine::LogCapture log;
    auto j = nlohmann::json::parse(
        R"({"weaponName":"x","weaponClass":1,"weaponID":1,"description":"","MagazineMax":1,"prefab":"p",)"
        R"("weaponEnum":"Laser","ammoId":"Rifle"})");
    auto record = engine::JsonRecord::FromJsonValue<Weapons::WeaponStaticData>(j, "weapon");
    EXPECT_FALSE(record.has_value());
    EXPECT_TRUE(log.ContainsError("unknown enumeration member \"Laser\""));
}
