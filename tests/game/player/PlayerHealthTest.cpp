#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/architecture/LoadLevelState.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/LoseScreenUI.h"
#include "tests/game/architecture/GameHarness.h"
#include "tests/game/architecture/PlayStart.h"
#include "tests/game/play/Campaign.h"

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

TEST_F(HealthFixture, AtZeroEveryHitDiesAgainAndAHealBringsThePlayerBack) {
    health->currentHealth = 20.0f;
    health->TakeDamage(30.0f, zombie);
    EXPECT_EQ(seenOnDamage, (std::vector<float>{-0.1f}));
    EXPECT_FLOAT_EQ(health->currentHealth, 0.0f);
    EXPECT_EQ(deaths, 1);

    // No dead state: each further hit is seen below 0 and announces the death again.
    health->TakeDamage(10.0f, zombie);
    health->TakeDamage(5.0f, zombie);
    EXPECT_EQ(seenOnDamage, (std::vector<float>{-0.1f, -0.1f, -0.05f}));
    EXPECT_EQ(deaths, 3);
    EXPECT_FLOAT_EQ(health->currentHealth, 0.0f);

    // A heal at 0 brings the player back, with the heal event alone.
    health->AddHealth(50.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 50.0f);
    EXPECT_EQ(heals, (std::vector<float>{0.5f}));
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(seenOnDamage.size(), 3u);

    // And the healed player is not dead: a hit that leaves health above 0 announces no death.
    health->TakeDamage(20.0f, zombie);
    EXPECT_EQ(deaths, 3);
    EXPECT_FLOAT_EQ(health->currentHealth, 30.0f);
}

TEST(PlayerHealthAlone, EventsWithoutSubscribersAreSkipped) {
    engine::Runtime rt;
    auto* health = engine::GameObject::Create("Player")->AddComponent<PlayerHealth>();
    health->maxHealth = 100.0f;
    rt.Frame(1.0f / 60.0f);
    health->TakeDamage(150.0f, nullptr);
    health->TakeDamage(1.0f, nullptr);
    health->AddHealth(10.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 10.0f);
}

// "Level 1" as it is played: a zombie's hit kills the player, a further hit at 0 kills again and
// the lose screen comes up again over itself; RESTART then loads the level afresh.
TEST(PlayerHealthInLevel, ThePlayerDiesTwiceTheLoseScreenShowsEachTimeAndRestartPlaysOn) {
    constexpr float dt = 1.0f / 60.0f;
    harness::Game game("health-twice");
    ASSERT_TRUE(harness::BootToPlay(*game.rt, dt));
    auto* player = game.Find<CodeBase::Player::PlayerMain>();
    CodeBase::Player::PlayerHealth* health = player->GetPlayerHealth();
    auto* lose = game.Find<CodeBase::UI::CanvasMain>()->LoseScreenUI;
    ASSERT_NE(lose, nullptr);
    int deaths = 0;
    engine::Ref<engine::GameObject> lastAttacker;
    health->OnTakeDamage.Subscribe([&](engine::GameObject* attacker) { lastAttacker = attacker; });
    health->OnPlayerDied.Subscribe([&] { ++deaths; });
    // The towers would clear the zombies before one reached the player.
    play::SilenceTheTowers(game);

    // One point left: the first zombie to land a blow kills.
    health->currentHealth = 1.0f;
    int frames = 0;
    ASSERT_TRUE(game.RunUntil([&] { return ++frames, deaths > 0; }, 60 * 120)) << "no zombie reached the player";
    std::printf("the first zombie's blow after %.1f s\n", frames / 60.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(lastAttacker && lastAttacker->transform()->root()->gameObject()->CompareTag("Enemy"))
        << "not killed by a zombie";
    EXPECT_EQ(health->currentHealth, 0.0f);
    EXPECT_TRUE(lose->gameObject()->activeSelf());
    EXPECT_EQ(lose->shownCount(), 1);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);

    // Time stands still under the screen; a hit still lands and the player dies again.
    game.rt->RunFrames(30, dt);
    health->TakeDamage(10.0f, nullptr);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(health->currentHealth, 0.0f);
    EXPECT_EQ(lose->shownCount(), 2);
    EXPECT_TRUE(lose->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);

    // RESTART with the mouse, which the screen handed back.
    const glm::vec2 at = lose->restartButton->GetComponent<engine::RectTransform>()->canvasRect().center();
    auto* input = engine::InputSystem::Current();
    input->QueueMouseMoveTo(at);
    input->QueueMouseButton(0, true);
    game.rt->Frame(dt);
    input->QueueMouseButton(0, false);
    game.rt->Frame(dt);
    EXPECT_TRUE(game.machine()->IsActive<CodeBase::Infrastructure::LoadLevelState>());
    ASSERT_TRUE(game.RunUntil([&] { return game.InGameLoop(); }));
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level 1");
    harness::DismissTutorial(*game.rt, dt);

    // A new player at full health and the screen down; it dies, and is shown dead, once more.
    auto* again = game.Find<CodeBase::Player::PlayerMain>()->GetPlayerHealth();
    auto* newLose = game.Find<CodeBase::UI::CanvasMain>()->LoseScreenUI;
    EXPECT_EQ(again->GetHealth(), 1.0f);
    EXPECT_FALSE(newLose->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    again->TakeDamage(again->maxHealth, nullptr);
    EXPECT_TRUE(newLose->gameObject()->activeSelf());
    EXPECT_EQ(newLose->shownCount(), 1);
    game.rt->RunFrames(10, dt);
}

}  // namespace
