#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ShooterDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "game/architecture/InputService.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/AmmoShop.h"
#include "game/defence/DefenseTower.h"
#include "game/defence/GoldResource.h"
#include "game/defence/Inventory.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/TurretGun.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GunParentClass.h"
#include "tests/game/architecture/GameHarness.h"
#include "tests/game/architecture/PlayStart.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
using CodeBase::Logic::AmmoShop_::AmmoShop;
using CodeBase::Logic::InventoryPlayer::AmmunitionId;
using CodeBase::Weapons::AmmoId;

// "Level 1" booted to the game loop, with what these tests read and a way to press keys.
struct Level {
    harness::Game game;
    engine::InputSystem* input = nullptr;
    CodeBase::Player::PlayerMain* player = nullptr;
    int shots = 0;

    explicit Level(const char* name) : game(name) {
        booted = game.BootToGameLoop();
        input = engine::InputSystem::Current();
        // Space takes away the tutorial, which would stop the game once the curtain has gone.
        harness::DismissTutorial(*game.rt, kDt);
        player = game.Find<CodeBase::Player::PlayerMain>();
        CodeBase::Weapons::GunParentClass::OnShoot.Subscribe(
            [this](AmmoId, CodeBase::Weapons::GunParentClass*) { ++shots; });
    }
    bool booted = false;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.rt->Frame(kDt);
    }
    void Key(engine::KeyCode key) {
        input->QueueKeyDown(key);
        Frames(1);
        input->QueueKeyUp(key);
        Frames(1);
    }
    // Holds the key until `done` or the frames run out.
    bool Hold(engine::KeyCode key, const std::function<bool()>& done, int maxFrames = 240) {
        input->QueueKeyDown(key);
        int i = 0;
        for (; i < maxFrames && !done(); ++i) Frames(1);
        input->QueueKeyUp(key);
        Frames(1);
        return done();
    }
    glm::vec3 At() const { return player->transform()->position(); }
    CodeBase::Logic::InventoryPlayer::Ammunition& Stacks() const { return player->GetInventory()->Ammunition; }
    // Every zombie now in the level, by its health.
    std::vector<CodeBase::Enemy::EnemyHealth*> Zombies() const {
        std::vector<CodeBase::Enemy::EnemyHealth*> all;
        for (engine::GameObject* z : engine::Runtime::Current().FindGameObjectsWithTag("Enemy"))
            if (auto* h = z->GetComponent<CodeBase::Enemy::EnemyHealth>()) all.push_back(h);
        return all;
    }
};

// A named on-screen button of its own on a canvas above the level's, tapped with a finger so the
// release reaches the shop in the frame it happens, as a press of the window's button does.
engine::GameObject* NamedButton(const char* name) {
    auto* canvas = engine::GameObject::Create("TestCanvas");
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    canvas->AddComponent<engine::Canvas>()->sortOrder = 100;
    auto* g = engine::GameObject::Create(name, canvas->transform());
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->anchoredPosition = {40.0f, 40.0f};
    rect->sizeDelta = {60.0f, 60.0f};
    g->AddComponent<engine::Image>();
    g->AddComponent<engine::OnScreenButton>()->buttonName = name;
    return g;
}

TEST(ShopInTheLevel, ThePlayerWalksIntoTheShopZoneAndBuysRifleRoundsWithItsGold) {
    Level level("shop-walk");
    ASSERT_TRUE(level.booted);
    auto* shop = level.game.Find<AmmoShop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->IsStarted());
    level.Frames(90);  // the curtain fades and lets the pointers through
    std::vector<bool> shown;
    shop->OnShowButton.Subscribe([&](bool s) { shown.push_back(s); });

    // Along the bus's right side to its door, past the tower behind its tail.
    ASSERT_TRUE(level.Hold(engine::KeyCode::D, [&] { return level.At().x > 4.4f; }));
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(level.Hold(engine::KeyCode::W, [&] { return !shown.empty(); })) << "never reached the zone";
    EXPECT_EQ(shown, std::vector<bool>{true});

    auto* wallet = level.game.Find<CodeBase::Infrastructure::LevelServices>()->ResourcesService;
    wallet->IncreaseResource(CodeBase::Logic::ResourcesLoot::ResourcesId::Gold, 120);
    auto* ammo = level.player->GetAmmo();
    const int reserve = ammo->GetAmmo(AmmoId::Rifle);
    engine::GameObject* buy = NamedButton(CodeBase::Infrastructure::InputService::RifleAmmoBuy);
    const glm::vec2 at = buy->GetComponent<engine::RectTransform>()->canvasRect().center();
    for (int purchase = 0; purchase < 3; ++purchase) {
        level.input->QueueFingerDown(1, at);
        level.Frames(1);
        level.input->QueueFingerUp(1, at);
        level.Frames(1);
    }
    // Two at 50 gold and 30 rounds each; the third finds 20 gold.
    EXPECT_EQ(ammo->GetAmmo(AmmoId::Rifle), reserve + 60);
    EXPECT_EQ(wallet->GetResourceAmount(CodeBase::Logic::ResourcesLoot::ResourcesId::Gold), 20);

    // Back out of the zone: the button is hidden again.
    level.Hold(engine::KeyCode::S, [&] { return shown.size() == 2; });
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST(ArsenalInTheLevel, KeyFourHealsByFiftyAndKeyThreeThrowsAGrenadeThatHurtsTheZombiesNearIt) {
    Level level("arsenal-keys");
    ASSERT_TRUE(level.booted);
    // Only the grenade may hurt a zombie here: no towers, and a rifle with nothing to fire, as it
    // would fire by itself at a zombie held under the crosshair.
    level.player->GetAmmo()->SetAmmoMagazine(AmmoId::Rifle, 0);
    level.player->GetAmmo()->SetAmmo(AmmoId::Rifle, 0);
    for (auto* tower : level.game.rt->FindObjectsOfType<CodeBase::Logic::Turrets::DefenseTower>())
        tower->gameObject()->SetActive(false);
    for (auto* gun : level.game.rt->FindObjectsOfType<CodeBase::Logic::Turrets::TurretGun>())
        gun->gameObject()->SetActive(false);

    auto* health = level.player->GetPlayerHealth();
    const int packs = level.Stacks().GetAmunitionAmount(AmmunitionId::HealthPack);
    ASSERT_GT(packs, 0);
    health->currentHealth = 30.0f;
    level.Key(engine::KeyCode::Alpha4);
    EXPECT_FLOAT_EQ(health->currentHealth, 80.0f);
    EXPECT_EQ(level.Stacks().GetAmunitionAmount(AmmunitionId::HealthPack), packs - 1);

    std::vector<CodeBase::Enemy::EnemyHealth*> zombies = level.Zombies();
    ASSERT_FALSE(zombies.empty());
    int hurt = 0;
    for (auto* z : zombies) z->OnDamaged.Subscribe(z, [&] { ++hurt; });

    // Face the nearest zombie and throw once it is a throw away: about 15 m, where a grenade thrown
    // level comes down.
    play::ShooterDriver driver(level.player, kDt);
    driver.tuning.range = 0.0f;
    const int grenades = level.Stacks().GetAmunitionAmount(AmmunitionId::Grenade);
    ASSERT_GT(grenades, 0);
    bool thrown = false;
    for (int frame = 0; frame < 60 * 60 && !thrown; ++frame) {
        health->AddHealth(100.0f);
        driver.Step();
        level.Frames(1);
        engine::GameObject* near = harness::NearestZombie(level.At());
        if (near && glm::distance(near->transform()->position(), level.At()) < 15.0f) {
            EXPECT_EQ(hurt, 0);
            level.Key(engine::KeyCode::Alpha3);
            thrown = true;
        }
    }
    ASSERT_TRUE(thrown) << "no zombie came near";
    EXPECT_EQ(level.Stacks().GetAmunitionAmount(AmmunitionId::Grenade), grenades - 1);
    for (int frame = 0; frame < 180 && hurt == 0; ++frame) {
        health->AddHealth(100.0f);
        level.Frames(1);
    }
    EXPECT_GT(hurt, 0) << "the explosion hurt nobody";
    EXPECT_EQ(level.shots, 0);
}

TEST(ArsenalInTheLevel, TheTowersByTheBusShootTheZombiesOfWaveOne) {
    Level level("towers");
    ASSERT_TRUE(level.booted);
    auto towers = level.game.rt->FindObjectsOfType<CodeBase::Logic::Turrets::DefenseTower>();
    ASSERT_EQ(towers.size(), 2u);
    int hurt = 0;
    for (auto* z : level.Zombies()) z->OnDamaged.Subscribe(z, [&] { ++hurt; });
    bool targeted = false;
    int frame = 0;
    for (; frame < 60 * 90 && hurt < 3; ++frame) {
        level.player->GetPlayerHealth()->AddHealth(100.0f);
        level.Frames(1);
        for (auto* t : towers) targeted = targeted || t->GetTarget();
    }
    std::printf("towers: %d hits after %.1f s\n", hurt, frame * kDt);
    EXPECT_TRUE(targeted);
    EXPECT_GE(hurt, 3);
    EXPECT_EQ(level.shots, 0) << "the player never fired";
}

}  // namespace
