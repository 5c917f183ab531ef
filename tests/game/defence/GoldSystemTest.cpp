// The older gold counter: every zombie's death adds its gold once, and the new total is told.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "game/architecture/GameStatics.h"
#include "game/defence/GoldSystem.h"
#include "game/enemies/EnemyHealth.h"

using CodeBase::Enemy::EnemyHealth;
using CodeBase::Logic::z_Old::GoldSystem;
using engine::GameObject;

namespace {

class Gold : public ::testing::Test {
protected:
    Gold() {
        CodeBase::Infrastructure::GameStatics::Reset();
        gold->OnGoldChange.Subscribe([this](int total) { told.push_back(total); });
        rt.RunFrames(1);  // the counter subscribes before its first frame
    }
    ~Gold() override { CodeBase::Infrastructure::GameStatics::Reset(); }

    EnemyHealth* Zombie(int goldAmount) {
        auto* health = GameObject::Create("Zombie")->AddComponent<EnemyHealth>();
        health->healthAmountMax = 10.0f;
        health->goldAmount = goldAmount;
        rt.RunFrames(1);  // its hit points are set when it starts
        return health;
    }

    engine::Runtime rt;
    GoldSystem* gold = GameObject::Create("GoldSystem")->AddComponent<GoldSystem>();
    std::vector<int> told;
};

TEST_F(Gold, TwoDeathsWorthFiveAndSevenTellFiveThenTwelve) {
    Zombie(5)->TakeDamage(10.0f);
    rt.RunFrames(1);
    Zombie(7)->TakeDamage(50.0f);
    rt.RunFrames(1);
    EXPECT_EQ(told, (std::vector<int>{5, 12}));
    EXPECT_EQ(gold->GetGoldAmount(), 12);
}

// A zombie hit again in the frame of its death, before it is removed, raises its death again;
// its gold counts once, and the next zombie's counts as usual.
TEST_F(Gold, AZombieDeadTwiceInOneFrameCountsOnce) {
    EnemyHealth* zombie = Zombie(5);
    zombie->TakeDamage(10.0f);
    zombie->TakeDamage(10.0f);
    zombie->TakeDamage(10.0f);
    rt.RunFrames(1);
    EXPECT_EQ(told, (std::vector<int>{5}));
    Zombie(7)->TakeDamage(10.0f);
    EXPECT_EQ(told, (std::vector<int>{5, 12}));
}

TEST_F(Gold, IncreaseGoldAddsAndTellsTheNewTotal) {
    gold->IncreaseGold(3);
    gold->IncreaseGold(4);
    EXPECT_EQ(told, (std::vector<int>{3, 7}));
    EXPECT_EQ(gold->GetGoldAmount(), 7);
}

TEST_F(Gold, TheTotalStopsAtTheLargestIntInsteadOfWrappingRound) {
    gold->IncreaseGold(2147483000);
    Zombie(1000)->TakeDamage(10.0f);
    EXPECT_EQ(gold->GetGoldAmount(), 2147483647);
    EXPECT_EQ(told.back(), 2147483647);
}

TEST_F(Gold, TheCounterStopsListeningWhenItsObjectIsDestroyed) {
    const int before = EnemyHealth::OnDead.SubscriberCount();
    engine::Object::Destroy(gold->gameObject());
    rt.RunFrames(1);
    EXPECT_EQ(EnemyHealth::OnDead.SubscriberCount(), before - 1);
    Zombie(5)->TakeDamage(10.0f);
    EXPECT_TRUE(told.empty());
}

}  // namespace
