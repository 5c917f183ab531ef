/*
 * Follows a player's health through damage, healing and death, and checks which events fire and
 * what they carry. The fixture runs one frame so that Start fills the health from maxHealth, and
 * only then subscribes its recorders.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "game/player/PlayerHealth.h"

using CodeBase::Player::PlayerHealth;

namespace {

struct HealthFixture : ::testing::Test {
    engine::Runtime rt;
    PlayerHealth* health = nullptr;
    engine::GameObject* zombie = nullptr;
    std::vector<float> seenOnDamage;
    std::vector<float> heals;
    int deaths = 0;

    void SetUp() override {
        auto* player = engine::GameObject::Create("Player");
        zombie = engine::GameObject::Create("Zombie");
        health = player->AddComponent<PlayerHealth>();
        // Has to be set before the first frame, since Start takes the starting health from it.
        health->maxHealth = 100.0f;
        rt.Frame(1.0f / 60.0f);  // Start fills the health
        health->OnTakeDamage.Subscribe([this](engine::GameObject* attacker) {
            EXPECT_EQ(attacker, zombie);
            // Read inside the callback to catch the value as listeners see it, before TakeDamage
            // goes on.
            seenOnDamage.push_back(health->GetHealth());
        });
        health->OnPlayerDied.Subscribe([this] { ++deaths; });
        health->OnHealPlayer.Subscribe([this](float f) { heals.push_back(f); });
    }
};

TEST_F(HealthFixture, StartsFullAndHealsUpToTheMaximum) {
    EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
    health->TakeDamage(30.0f, zombie);
    health->AddHealth(50.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
    // The heal event carries a fraction of the maximum: 70 + 50 is capped at 100, which gives 1.
    EXPECT_EQ(heals, (std::vector<float>{1.0f}));
}

TEST_F(HealthFixture, ListenersSeeTheUnclampedValueThenThePlayerDiesOnce) {
    health->currentHealth = 20.0f;
    health->TakeDamage(30.0f, zombie);
    // (20 - 30) / 100 = -0.1: the damage event goes out before the health is brought up to 0.
    EXPECT_EQ(seenOnDamage, (std::vector<float>{-0.1f}));
    EXPECT_FLOAT_EQ(health->currentHealth, 0.0f);
    EXPECT_EQ(deaths, 1);

    // Once dead, neither damage nor healing changes the health or raises an event.
    health->TakeDamage(10.0f, zombie);
    health->AddHealth(50.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(seenOnDamage.size(), 1u);
    EXPECT_TRUE(heals.empty());
    EXPECT_FLOAT_EQ(health->currentHealth, 0.0f);
}

TEST(PlayerHealthAlone, EventsWithoutSubscribersAreSkipped) {
    engine::Runtime rt;
    auto* health = engine::GameObject::Create("Player")->AddComponent<PlayerHealth>();
    health->maxHealth = 100.0f;
    rt.Frame(1.0f / 60.0f);
    health->TakeDamage(150.0f, nullptr);
    health->AddHealth(10.0f);
    EXPECT_TRUE(health->IsDead());
}

}  // namespace
