// The bus's hit points and death, the lose manager, and what the bus hands its shop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/architecture/InputService.h"
#include "game/architecture/LevelServices.h"
#include "game/architecture/StaticDataService.h"
#include "game/defence/AmmoShop.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/Inventory.h"
#include "game/defence/LoseGameManager.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/Ammo.h"

using namespace CodeBase;
using Logic::HealthSystem;

namespace {

// Writes its object's deactivation into the bus's trace, to place it among the events.
struct DisableProbe : engine::Component {
    // Has to be set before the object is first deactivated, since OnDisable uses it without a
    // check. The fixture sets it right after adding the component.
    std::vector<std::string>* trace = nullptr;
    // Runs inside the call that deactivates the object, so the entry lands between "damaged" and
    // "died".
    void OnDisable() override { trace->push_back("inactive"); }
};

// Expected and recorded entries go through the same formatting. Four significant digits hide float
// rounding: 100 - 99.99 leaves slightly more than 0.01, yet its fraction prints as 0.0001.
std::string Hp(bool full, float normalized) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "hp %s %.4g", full ? "full" : "hurt", normalized);
    return buf;
}

// A bus body with 100 hit points after the load's first phase; every event goes into one trace.
struct BusFixture : ::testing::Test {
    std::vector<std::string> trace;  // first: the runtime's teardown still disables the body
    engine::Runtime rt;
    engine::GameObject* body = engine::GameObject::Create("Body");
    HealthSystem* health = body->AddComponent<HealthSystem>();

    void SetUp() override {
        body->AddComponent<DisableProbe>()->trace = &trace;
        // Set before InitNSubscribes, which fills the current health from the maximum.
        health->maxHealth = 100.0f;
        health->InitNSubscribes();
    }
    // Kept out of SetUp so that a test can also run the bus with no subscribers, or subscribe
    // after the first initialisation.
    void Listen() {
        health->OnUpdateHP.Subscribe([this](bool full, float n) { trace.push_back(Hp(full, n)); });
        health->OnDamaged.Subscribe([this] { trace.push_back("damaged"); });
        // Notes whether the body is still active at the moment of the event, which shows that the
        // deactivation comes first.
        health->OnDied.Subscribe(
            [this] { trace.push_back(std::string("died, ") + (body->activeSelf() ? "active" : "inactive")); });
    }
};

// A series of hits dealt to a full bus, with the complete trace and the final state they must
// leave.
struct HitCase {
    const char* what;
    std::vector<float> hits;
    std::vector<std::string> want;
    float wantHealth;
    bool wantActive;
};

}  // namespace

TEST_F(BusFixture, HitsRaiseUpdateThenDamageAndTheDestroyingHitDeactivatesBeforeDied) {
    // The maximum is 100, so the displayed fraction is the health divided by 100: two hits of 60
    // leave -20, shown as -0.2. An update and a "damaged" entry are expected for every hit, even
    // one of 0.
    const HitCase cases[] = {
        {"a hit of nothing at full health", {0.0f}, {Hp(true, 1), "damaged"}, 100.0f, true},
        {"an ordinary hit", {25.0f}, {Hp(false, 0.75f), "damaged"}, 75.0f, true},
        {"exactly to zero", {100.0f}, {Hp(false, 0), "damaged", "inactive", "died, inactive"}, 0.0f, false},
        {"a tiny amount left", {99.99f}, {Hp(false, 0.0001f), "damaged"}, 100.0f - 99.99f, true},
        {"below zero, no clamp",
         {60.0f, 60.0f},
         {Hp(false, 0.4f), "damaged", Hp(false, -0.2f), "damaged", "inactive", "died, inactive"},
         -20.0f,
         false},
        {"hurt once, still hurt after hits of nothing",
         {10.0f, 0.0f, 0.0f},
         {Hp(false, 0.9f), "damaged", Hp(false, 0.9f), "damaged", Hp(false, 0.9f), "damaged"},
         90.0f,
         true},
        {"full is exact equality: a negative hit back to the maximum",
         {10.0f, -10.0f},
         {Hp(false, 0.9f), "damaged", Hp(true, 1), "damaged"},
         100.0f,
         true},
        // Only a direct call reaches a destroyed bus: it subtracts and dies again, with no second
        // deactivation to see since it is inactive already.
        {"a hit after death",
         {100.0f, 5.0f},
         {Hp(false, 0), "damaged", "inactive", "died, inactive", Hp(false, -0.05f), "damaged", "died, inactive"},
         -5.0f,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left the body inactive and the health low; this and the next
        // call restore both.
        body->SetActive(true);
        health->InitNSubscribes();
        // The handlers of the last case are dropped before Listen adds them again; otherwise each
        // event would be traced twice.
        health->OnUpdateHP.Clear();
        health->OnDamaged.Clear();
        health->OnDied.Clear();
        Listen();
        trace.clear();
        for (float h : c.hits) health->TakeDamage(h, nullptr);
        EXPECT_EQ(trace, c.want);
        // A tolerance is needed because results such as 100 - 99.99 are not exact in float.
        EXPECT_NEAR(health->GetHealthAmount(), c.wantHealth, 1e-4f);
        EXPECT_EQ(body->activeSelf(), c.wantActive);
    }
}

// Listen is not called, so the probe is the sole writer to the trace and the events are raised
// with nobody attached.
TEST_F(BusFixture, WithoutSubscribersTheBusStillLosesHealthAndGoesInactive) {
    health->TakeDamage(40.0f, nullptr);
    EXPECT_EQ(health->GetHealthAmount(), 60.0f);
    EXPECT_TRUE(body->activeSelf());
    health->TakeDamage(60.0f, nullptr);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(trace, (std::vector<std::string>{"inactive"}));
}

TEST_F(BusFixture, TheFirstDisplayIsAFullBar) {
    // SetUp has already initialised the health, so the single entry comes from StartOnLoaded, and
    // it comes without a "damaged".
    Listen();
    health->StartOnLoaded();
    EXPECT_EQ(trace, (std::vector<std::string>{Hp(true, 1)}));
}

TEST_F(BusFixture, AMaximumThatIsNotAPositiveNumberIsRefusedAtLoad) {
    // NaN and infinity need more than a test for "zero or less": every ordered comparison with NaN
    // is false, and infinity is greater than 0.
    const float bad[] = {0.0f, -50.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float max : bad) {
        SCOPED_TRACE(max);
        // A new capture for each value, so the expected count of one error applies to that value
        // alone.
        engine::LogCapture log;
        health->maxHealth = max;
        health->InitNSubscribes();
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.ContainsError("HealthSystem \"Body\": maxHealth"));
        // A sane bus: full, a finite bar, and a first hit that does not destroy it.
        EXPECT_EQ(health->GetHealthAmountMax(), HealthSystem::kFallbackMaxHealth);
        EXPECT_TRUE(health->IsFullHealth());
        EXPECT_EQ(health->GetHealthAmountNormalized(), 1.0f);
        body->SetActive(true);
        // The fallback maximum must be above 10 for the body to survive this hit.
        health->TakeDamage(10.0f, nullptr);
        EXPECT_TRUE(body->activeSelf());
        EXPECT_TRUE(std::isfinite(health->GetHealthAmountNormalized()));
    }
}

TEST_F(BusFixture, DamageThatIsNotANumberIsIgnored) {
    Listen();
    engine::LogCapture log;
    health->TakeDamage(std::numeric_limits<float>::quiet_NaN(), nullptr);
    health->TakeDamage(std::numeric_limits<float>::infinity(), nullptr);
    // One error for each refused hit. Neither raises an event or changes the health, so the later
    // hit of 100 still brings it exactly to 0.
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(health->GetHealthAmount(), 100.0f);
    // It would have stuck: NaN is never at or below 0, so the bus could not die afterwards.
    health->TakeDamage(100.0f, nullptr);
    EXPECT_FALSE(body->activeSelf());
}

namespace {

// A player root with its health, and the lose manager of a level hub.
struct LoseFixture : ::testing::Test {
    // Declared first, so the runtime exists before the objects created by the members below.
    engine::Runtime rt;
    engine::GameObject* playerObject = engine::GameObject::Create("Player");
    Player::PlayerMain* player = playerObject->AddComponent<Player::PlayerMain>();
    Player::PlayerHealth* playerHealth = playerObject->AddComponent<Player::PlayerHealth>();
    Logic::LoseGameManager* lose =
        engine::GameObject::Create("LoseGameManager")->AddComponent<Logic::LoseGameManager>();
    int losses = 0;

    void SetUp() override {
        // Construct is given the player alone, so this link has to be in place before the manager
        // is constructed.
        player->playerHealth = playerHealth;
        // A counter rather than a flag, so a second loss can be told from the first.
        lose->OnLoseGame.Subscribe([this] { ++losses; });
    }
};

}  // namespace

// Raises the event directly, without any damage. The manager keeps no "already lost" state: two
// deaths give two losses.
TEST_F(LoseFixture, EveryDeathOfThePlayerLosesTheLevelAgain) {
    lose->Construct(player);
    lose->InitNSubscribes();
    playerHealth->OnPlayerDied.Raise();
    EXPECT_EQ(losses, 1);
    playerHealth->OnPlayerDied.Raise();
    EXPECT_EQ(losses, 2);
}

TEST_F(LoseFixture, TheRealDeathOfThePlayerLosesTheLevel) {
    lose->Construct(player);
    lose->InitNSubscribes();
    // Both values are set by hand, as this test runs no start-up step for the health component. 10
    // - 4 leaves 6 and no loss; the next 6 reaches 0 and loses the level.
    playerHealth->maxHealth = 10.0f;
    playerHealth->currentHealth = 10.0f;
    playerHealth->TakeDamage(4.0f, nullptr);
    EXPECT_EQ(losses, 0);
    playerHealth->TakeDamage(6.0f, nullptr);
    EXPECT_EQ(losses, 1);
}

TEST_F(LoseFixture, AManagerGoneWithItsLevelIsNeverCalled) {
    lose->Construct(player);
    lose->InitNSubscribes();
    // The player outlives the manager here. Once the frame has completed the destruction, raising
    // the player's event must not call into the object that is gone.
    engine::Object::Destroy(lose->gameObject());
    rt.Frame(0.016f);
    playerHealth->OnPlayerDied.Raise();
    EXPECT_EQ(losses, 0);
}

TEST_F(LoseFixture, WithoutAPlayerTheManagerSaysSoAndListensToNothing) {
    engine::LogCapture log;
    lose->Construct(nullptr);
    lose->InitNSubscribes();
    EXPECT_TRUE(log.ContainsError("LoseGameManager"));
    // The player does exist in the scene, so a count of 0 also shows that the manager does not
    // look for one by itself.
    playerHealth->OnPlayerDied.Raise();
    EXPECT_EQ(losses, 0);
}

namespace {

// A bus with its shop, a player with inventory and ammunition, and a level hub with its wallet.
struct ShopHandOver : ::testing::Test {
    engine::Runtime rt;
    engine::GameObject* busRoot = engine::GameObject::Create("SurvivorBus");
    Logic::SurvivorBus::SurvivorBusMain* bus = busRoot->AddComponent<Logic::SurvivorBus::SurvivorBusMain>();
    // Created as a child of the bus, but the bus still needs the explicit reference set in SetUp:
    // with that reference null it reports an error, even though the child is there.
    Logic::AmmoShop_::AmmoShop* shop =
        engine::GameObject::Create("AmmoShop", busRoot->transform())->AddComponent<Logic::AmmoShop_::AmmoShop>();
    engine::GameObject* playerObject = engine::GameObject::Create("Player");
    Player::PlayerMain* player = playerObject->AddComponent<Player::PlayerMain>();
    engine::GameObject* hubObject = engine::GameObject::Create("LevelServices");
    Infrastructure::LevelServices* hub = hubObject->AddComponent<Infrastructure::LevelServices>();
    Logic::ResourcesLoot::ResourcesService* wallet = hubObject->AddComponent<Logic::ResourcesLoot::ResourcesService>();
    Infrastructure::InputService input;
    // No records are loaded, because the tests compare just the address the shop receives.
    Infrastructure::StaticDataService staticData;

    void SetUp() override {
        bus->AmmoShop = shop;
        player->inventory = playerObject->AddComponent<Logic::InventoryPlayer::Inventory>();
        player->ammo = playerObject->AddComponent<Weapons::Ammo>();
        hub->ResourcesService = wallet;
        // Makes the currencies, so that the wallet has gold to hand over when the bus is
        // constructed.
        wallet->ResourcesServiceInit();
    }
};

}  // namespace

TEST_F(ShopHandOver, TheShopGetsThePlayersStoresTheLevelsGoldAndTheServices) {
    // Checked before Construct to show that the change to started happens in that call; no frame
    // runs in this test.
    EXPECT_FALSE(shop->IsStarted());
    bus->Construct(player, hub, &input, nullptr, &staticData);
    EXPECT_EQ(shop->GetInventory(), player->inventory);
    EXPECT_EQ(shop->GetAmmo(), player->ammo);
    EXPECT_EQ(shop->GetGoldResource(), wallet->GetGoldResource());
    EXPECT_EQ(shop->GetInputService(), &input);
    EXPECT_EQ(shop->GetStaticDataService(), &staticData);
    EXPECT_TRUE(shop->IsStarted());  // from its construction, not the start phase
}

TEST_F(ShopHandOver, TheShopLetsGoOfWhatIsGone) {
    bus->Construct(player, hub, &input, nullptr, &staticData);
    // The wallet making its currencies anew drops the old gold; the shop must not keep it.
    wallet->ResourcesServiceInit();
    EXPECT_EQ(shop->GetGoldResource(), nullptr);
    // The player's inventory and ammunition go with their object. The frame completes the
    // destruction, after which the shop must answer null rather than return the old pointers.
    engine::Object::Destroy(playerObject);
    rt.Frame(0.016f);
    EXPECT_EQ(shop->GetInventory(), nullptr);
    EXPECT_EQ(shop->GetAmmo(), nullptr);
}

TEST_F(ShopHandOver, MissingPiecesAreNoCrash) {
    {
        SCOPED_TRACE("no player, no hub");
        // The bus passes on what it has: the shop gets null stores and null gold but still counts
        // as started.
        bus->Construct(nullptr, nullptr, &input, nullptr, &staticData);
        EXPECT_EQ(shop->GetInventory(), nullptr);
        EXPECT_EQ(shop->GetGoldResource(), nullptr);
        EXPECT_TRUE(shop->IsStarted());
    }
    {
        SCOPED_TRACE("a wallet not set up");
        // This hub never gets a ResourcesService assigned, so the bus has no wallet to ask for
        // gold, although the player is valid.
        auto* bare = engine::GameObject::Create("Hub")->AddComponent<Infrastructure::LevelServices>();
        bus->Construct(player, bare, &input, nullptr, &staticData);
        EXPECT_EQ(shop->GetGoldResource(), nullptr);
    }
    {
        SCOPED_TRACE("no shop on the bus");
        engine::LogCapture log;
        // Comes last because it takes the shop reference away from the bus, which the two blocks
        // above still need.
        bus->AmmoShop = nullptr;
        bus->Construct(player, hub, &input, nullptr, &staticData);
        EXPECT_TRUE(log.ContainsError("SurvivorBusMain: the reference AmmoShop is not set"));
    }
}
