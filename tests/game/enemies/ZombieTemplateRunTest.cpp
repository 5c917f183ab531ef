// What a zombie template takes from the run that builds it: its record's hit points and damage,
// and the animator controller the run keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/enemies/EnemyContent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Core.h"
#include "engine/resources/Resources.h"
#include "game/architecture/LevelServices.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/enemies/EnemyZombie.h"
#include "tests/game/architecture/StreetPlay.h"

namespace {

namespace fs = std::filesystem;
using CodeBase::Enemy::ZombieType;

// A designer's edit of every enemy record reaches the zombies the level's waves spawn: a first
// wave of one zombie of each type, each record with hit points and damage of its own.
TEST(ZombieTemplateRun, TheEnemyRecordsSetTheHitPointsAndDamageOfTheLevelsZombies) {
    const fs::path root = harness::FreshDir("zombie-records");
    fs::copy(SB_ASSET_DIR, root, fs::copy_options::recursive);
    const auto healthOf = [](int i) { return 1000 + 10 * i; };
    const auto damageOf = [](int i) { return 1.5f + static_cast<float>(i); };
    std::string wave = "Wave: 1";
    for (const auto& [type, name] : CodeBase::Data::EnumNames<ZombieType>::entries) {
        const int i = static_cast<int>(type);
        std::ofstream(root / "StaticData" / "Enemy" / (std::string(name) + ".json"), std::ios::binary)
            << R"({"Prefab": "Enemies/)" << name << R"(", "ZombieType": ")" << name << R"(", "MaxHealth": )"
            << healthOf(i) << R"(, "Damage": )" << damageOf(i) << "}";
        wave += ";1";
    }
    std::string header;
    std::getline(std::ifstream(root / "Waves" / "Level1.csv"), header);
    std::ofstream(root / "Waves" / "Level1.csv", std::ios::binary) << header << "\n" << wave << "\n";
    {
        harness::Game game("zombie-records", [&] { engine::Resources::SetRoot(root); });
        ASSERT_TRUE(harness::EnterStreet(game, "Level 1"));
        auto* waves = game.Find<CodeBase::Infrastructure::LevelServices>()->EnemySpawnerManager;
        ASSERT_NE(waves, nullptr);
        ASSERT_TRUE(game.RunUntil([&] { return waves->GetEnemyAmount() == 12; }, 1200));
        game.rt->Frame(harness::kStreetDt);  // their starts
        for (const auto& zombie : waves->GetZombies()) {
            ASSERT_TRUE(zombie);
            SCOPED_TRACE(zombie->gameObject()->name());
            const auto type = CodeBase::Data::ParseEnum<ZombieType>(zombie->gameObject()->name());
            ASSERT_TRUE(type.has_value());
            const int i = static_cast<int>(*type);
            EXPECT_FLOAT_EQ(zombie->EnemyHealth->GetHealthAmountMax(), static_cast<float>(healthOf(i)));
            EXPECT_FLOAT_EQ(zombie->EnemyHealth->GetHealthAmount(), static_cast<float>(healthOf(i)));
            EXPECT_FLOAT_EQ(zombie->EnemyAttack->_damageAmount, damageOf(i));
        }
    }
    fs::remove_all(root);
}

// Every zombie of a run shares one controller; the next run in the same process makes its own,
// even while something of the first still holds the old one.
TEST(ZombieTemplateRun, EachRunKeepsItsOwnZombieController) {
    std::shared_ptr<const engine::AnimatorController> first;
    {
        engine::Runtime rt;
        first = content::enemies::ZombieController();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(content::enemies::ZombieController(), first);
    }
    engine::Runtime rt;
    const auto second = content::enemies::ZombieController();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(content::enemies::ZombieController(), second);
}

}  // namespace
