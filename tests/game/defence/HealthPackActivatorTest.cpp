/*
 * Heals a player from health packs and checks the amounts, the order of the events and what
 * happens when a part is absent. SetUp joins an activator to a real inventory, input service and
 * player health, then records three events as text in one trace, so a single comparison proves
 * their order. A heal is tried either by a direct call to Heal() or by the on-screen button and a
 * key, and input counts only after StartOnLoaded().
 */
#include <algorithm>
#include <string>
#include <vector>

#include "DefenceScene.h"
#include "game/architecture/InputService.h"
#include "game/defence/Ammunition.h"
#include "game/defence/HealthPackActivator.h"
#include "game/player/PlayerHealth.h"

using CodeBase::GameServices::PlayerHeal::HealthPackActivator;
using CodeBase::Infrastructure::InputService;
using CodeBase::Logic::InventoryPlayer::Ammunition;
using CodeBase::Logic::InventoryPlayer::AmmunitionId;
using CodeBase::Logic::InventoryPlayer::Grenade;
using CodeBase::Logic::InventoryPlayer::HealthPack;
using CodeBase::Player::PlayerHealth;
using defencetest::ButtonPresser;
using defencetest::DefenceScene;

namespace {

// The activator is given plain pointers to the inventory and input service held here, which the
// fixture keeps for the whole test.
class HealScene : public DefenceScene {
protected:
    engine::InputSystem& input = engine::InputSystem::Install(rt);
    InputService inputService;
    Ammunition ammunition;
    ButtonPresser* button = nullptr;
    PlayerHealth* health = nullptr;
    HealthPackActivator* activator = nullptr;
    // All three subscribers write here, so the order of the entries is the order in which the
    // events were raised.
    std::vector<std::string> trace;

    void SetUp() override {
        // Made before the player, so that its release comes ahead of the activator's reading of
        // the input in the same frame.
        button = ButtonPresser::Make(InputService::HealthPack);
        auto* player = engine::GameObject::Create("Player");
        health = player->AddComponent<PlayerHealth>();
        health->maxHealth = 100.0f;
        activator = player->AddComponent<HealthPackActivator>();
        ammunition.Grenades = {Grenade(AmmunitionId::Grenade, 5)};
        ammunition.HealthPacks = {HealthPack(AmmunitionId::HealthPack, 0)};
        // Builds the lookup by id from the lists, so the lists have to be filled first.
        ammunition.CreateAmunitionArrays();
        activator->Construct(&ammunition, &inputService, health);
        activator->InitNSubscribes();
        Frames(1);  // the health fills up
        // Subscribed after the first frame, so the filling up leaves nothing in the trace. The
        // event carries a fraction of the maximum, cut to four characters: 80 of 100 reads "0.80".
        health->OnHealPlayer.Subscribe([this](float f) { trace.push_back("heal " + std::to_string(f).substr(0, 4)); });
        ammunition.OnAmmunitionChange.Subscribe([this](AmmunitionId id, int n) {
            trace.push_back("packs " + std::to_string(int(id)) + " " + std::to_string(n));
        });
        activator->OnHeal.Subscribe([this] { trace.push_back("OnHeal"); });
    }

    // Setting an amount raises no change event; the exact traces in the tests have no entry for
    // it.
    void Packs(int n) { ammunition.SetAmunitionAmount(AmmunitionId::HealthPack, n); }
    int Packs() const { return ammunition.GetAmunitionAmount(AmmunitionId::HealthPack); }
    // The button and the key 4 in one frame.
    void Both() {
        // Both inputs reach the same frame. The key goes up in a second frame, so that the next
        // call is a fresh press and not a held key.
        button->releaseNext = true;
        input.QueueKeyDown(engine::KeyCode::Alpha4);
        Frames(1);
        input.QueueKeyUp(engine::KeyCode::Alpha4);
        Frames(1);
    }
};

}  // namespace

// The health changes first, then the pack is taken, then the effect is told: a listener of OnHeal
// already sees both new values.
TEST_F(HealScene, AHealGivesFiftyThenTellsTheInventoryThenTheHealEffect) {
    activator->StartOnLoaded();
    Packs(2);
    health->currentHealth = 30.0f;
    EXPECT_TRUE(activator->Heal());
    EXPECT_EQ(health->currentHealth, 80.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"heal 0.80", "packs 10 1", "OnHeal"}));

    // At 80 of 100 the heal stops at the maximum and still takes a whole pack.
    trace.clear();
    EXPECT_TRUE(activator->Heal());
    EXPECT_EQ(health->currentHealth, 100.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"heal 1.00", "packs 10 0", "OnHeal"}));

    trace.clear();
    // A refused heal raises no event, not even a heal event with an unchanged value.
    EXPECT_FALSE(activator->Heal()) << "none left";
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(ammunition.GetAmunitionAmount(AmmunitionId::Grenade), 5) << "only packs are spent";
}

// Each attempt checks the stack for itself: with one pack the first succeeds and the second finds
// none. With three, two are used and the health goes 10, 60, 100, the last step cut off at the
// maximum.
TEST_F(HealScene, ButtonAndKeyInOneFrameAreTwoAttempts) {
    activator->StartOnLoaded();
    struct Case {
        int packs, used;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}};
    for (const auto& c : cases) {
        Packs(c.packs);
        health->currentHealth = 10.0f;
        // Cleared for each case, since the count below would otherwise include the heals of the
        // cases before.
        trace.clear();
        Both();
        EXPECT_EQ(Packs(), c.packs - c.used) << c.packs;
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "OnHeal"), c.used) << c.packs;
        EXPECT_EQ(health->currentHealth, std::min(100.0f, 10.0f + 50.0f * c.used)) << c.packs;
    }
}

// InitNSubscribes() has already run in SetUp, so subscribing alone does not let input through.
// Presses made too early are dropped, not kept: after the start only the new pair spends packs.
TEST_F(HealScene, InputBeforeTheStartPhaseIsIgnored) {
    Packs(2);
    health->currentHealth = 10.0f;
    Both();
    EXPECT_EQ(Packs(), 2);
    EXPECT_TRUE(trace.empty());
    activator->StartOnLoaded();
    Both();
    EXPECT_EQ(Packs(), 0);
}

TEST_F(HealScene, APlayerWithoutItsPacksOrItsHealthIsReportedOnceAndNothingBreaks) {
    struct Case {
        const char* what;
        bool withInventory, withPackStack, withHealth;
        const char* error;
    } cases[] = {
        {"no inventory", false, true, true, "no inventory"},
        {"no pack stack", true, false, true, "no HealthPack stack"},
        {"no health", true, true, false, "no player health"},
    };
    for (const auto& c : cases) {
        // An inventory of its own for each case, so a stack can be left out without touching the
        // fixture's.
        Ammunition grenadesOnly;
        grenadesOnly.Grenades = {Grenade(AmmunitionId::Grenade, 1)};
        if (c.withPackStack) grenadesOnly.HealthPacks = {HealthPack(AmmunitionId::HealthPack, 3)};
        grenadesOnly.CreateAmunitionArrays();
        auto* lone = engine::GameObject::Create(c.what)->AddComponent<HealthPackActivator>();
        lone->Construct(c.withInventory ? &grenadesOnly : nullptr, &inputService, c.withHealth ? health : nullptr);
        lone->StartOnLoaded();
        engine::LogCapture log;
        EXPECT_FALSE(lone->Heal()) << c.what;
        EXPECT_FALSE(lone->Heal()) << c.what;
        // The fixture's own activator was never started here, so this input cannot make it heal or
        // add an error.
        Both();
        // One error over all attempts of a case, not one for each.
        EXPECT_EQ(log.ErrorCount(), 1) << c.what;
        EXPECT_TRUE(log.ContainsError(c.error)) << c.what;
        // With no health to heal, the pack must stay in the stack. Asking for an absent stack
        // gives 0.
        EXPECT_EQ(grenadesOnly.GetAmunitionAmount(AmmunitionId::HealthPack), c.withPackStack ? 3 : 0) << c.what;
        // The activator holds a pointer to the inventory of this loop pass, so it is removed
        // before that goes out of scope.
        engine::Object::Destroy(lone->gameObject());
        Frames(1);
    }
}
