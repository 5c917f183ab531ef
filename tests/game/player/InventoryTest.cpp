/*
 * Checks how grenade and health pack stacks count, report, take prices and survive a save. The
 * stacks live in the lists of an Ammunition object; CreateAmunitionArrays must run once those
 * lists are filled, as it builds the index through which later calls find a stack by kind.
 * Increases and reductions then raise OnAmmunitionChange with the new count, while setting an
 * amount or loading progress stays silent.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/GameGlobalData.h"
#include "game/data/PlayerProgress.h"
#include "game/defence/Inventory.h"

using namespace CodeBase::Logic::InventoryPlayer;

namespace {

using Change = std::pair<AmmunitionId, int>;

// Two grenades and no health packs, with each change recorded as kind and new count.
struct InventoryFixture : ::testing::Test {
    Ammunition ammunition;
    std::vector<Change> changes;

    // The lists are filled before the index is built over them, and the listener comes last so
    // that changes starts empty.
    void SetUp() override {
        ammunition.Grenades = {Grenade(AmmunitionId::Grenade, 2)};
        ammunition.HealthPacks = {HealthPack(AmmunitionId::HealthPack, 0)};
        ammunition.CreateAmunitionArrays();
        ammunition.OnAmmunitionChange.Subscribe([this](AmmunitionId id, int n) { changes.emplace_back(id, n); });
    }
};

// A reduction takes one, 2 to 1, and the increase gives 0 + 3 = 3. Three calls leave two reports,
// because setting an amount raises none.
TEST_F(InventoryFixture, ChangesReportTheNewCount) {
    ammunition.ReduceAmunition(AmmunitionId::Grenade);
    ammunition.IncreaseAmunition(AmmunitionId::HealthPack, 3);
    ammunition.SetAmunitionAmount(AmmunitionId::Grenade, 9);  // silent
    EXPECT_EQ(changes, (std::vector<Change>{{AmmunitionId::Grenade, 1}, {AmmunitionId::HealthPack, 3}}));
    EXPECT_EQ(ammunition.GetAmunitionAmount(AmmunitionId::Grenade), 9);
}

// The increase of 2 is lost, as no stack can take it, but listeners are still told, with a count
// of 0. They must therefore cope with a kind the inventory does not hold.
TEST_F(InventoryFixture, AnUnknownKindReadsZeroAndStillReports) {
    EXPECT_EQ(ammunition.GetAmunitionAmount(AmmunitionId::BidGrenade), 0);
    ammunition.IncreaseAmunition(AmmunitionId::BidGrenade, 2);
    EXPECT_EQ(changes, (std::vector<Change>{{AmmunitionId::BidGrenade, 0}}));
}

TEST_F(InventoryFixture, ReducingAnEmptyStackGoesBelowZero) {
    ammunition.ReduceAmunition(AmmunitionId::HealthPack);
    EXPECT_EQ(ammunition.GetAmunitionAmount(AmmunitionId::HealthPack), -1);
}

// Both kinds of stack stop at the 32-bit limits rather than wrap (undefined, and an abort in the
// sanitizer build); below zero they still go, as the callers test before they spend.
TEST(AmmunitionLimits, StacksStopAtTheLimits) {
    // The amount matters only for an increase; a reduction is always by one.
    struct Case {
        const char* what;
        int start;
        bool reduce;
        int amount;
        int want;
    };
    // INT_MAX - 1 plus 5 stops at INT_MAX, and INT_MIN + 1 minus 5 stops at INT_MIN, so an
    // increase needs both limits since its amount may be negative.
    const Case cases[] = {
        {"in range", 2, false, 3, 5},
        {"spent below zero", 0, true, 0, -1},
        {"bought past the top", INT_MAX - 1, false, 5, INT_MAX},
        {"a negative increase past the bottom", INT_MIN + 1, false, -5, INT_MIN},
        {"spent at the bottom", INT_MIN, true, 0, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grenade grenade(AmmunitionId::Grenade, c.start);
        HealthPack pack(AmmunitionId::HealthPack, c.start);
        // Both stacks go through the shared interface, so they are held to one table. The casts
        // give the braced list a single element type, without which it could not be deduced.
        for (IAmmunition* stack : {static_cast<IAmmunition*>(&grenade), static_cast<IAmmunition*>(&pack)}) {
            if (c.reduce) stack->Reduce();
            else stack->Increase(c.amount);
            EXPECT_EQ(stack->Amount(), c.want);
        }
    }
}

TEST(AmmunitionConstruct, PricesAndLogLinesInListOrder) {
    Ammunition ammunition;
    ammunition.Grenades = {Grenade(AmmunitionId::Grenade, 1)};
    ammunition.HealthPacks = {HealthPack(AmmunitionId::HealthPack, 1), HealthPack(AmmunitionId::BigHealthPack, 1)};
    // Its own cost, set before pricing; this kind has no entry in the global record and must keep
    // it.
    ammunition.HealthPacks[1].SetCost(500);
    CodeBase::StaticData::GameGlobalData global;
    global.AmmunitionBuyInfoDictionary[AmmunitionId::Grenade] = {AmmunitionId::Grenade, 100, 1};
    global.AmmunitionBuyInfoDictionary[AmmunitionId::HealthPack] = {AmmunitionId::HealthPack, 150, 2};

    engine::LogCapture log;
    ammunition.CreateAmunitionArrays();
    ammunition.ConstuctAmmunition(global);

    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.text);
    // The whole list is compared, so another captured line or a changed order in either call fails
    // here.
    EXPECT_EQ(lines, (std::vector<std::string>{"Construct", "NoC", "Construct", "NoC", "Construct"}));
    const auto& d = ammunition.AmmunitionDictionary;
    EXPECT_EQ(d.at(AmmunitionId::Grenade)->Cost(), 100);
    EXPECT_EQ(d.at(AmmunitionId::HealthPack)->Cost(), 150);
    EXPECT_EQ(d.at(AmmunitionId::HealthPack)->AddPerBuy(), 2);
    EXPECT_EQ(d.at(AmmunitionId::BigHealthPack)->Cost(), 500);  // no price entry: keeps its own
    EXPECT_EQ(d.at(AmmunitionId::BigHealthPack)->AddPerBuy(), 1);
    // A grenade's cost before pricing is 300, which shows that the 100 above came from the record.
    EXPECT_EQ(Grenade().Cost(), 300);
}

// Grenades are indexed ahead of health packs, so the grenade stack keeps the kind and the pack
// that repeats it is passed over.
TEST(AmmunitionConstruct, ARepeatedKindIsLoggedAndSkipped) {
    Ammunition ammunition;
    ammunition.Grenades = {Grenade(AmmunitionId::Grenade, 4)};
    ammunition.HealthPacks = {HealthPack(AmmunitionId::Grenade, 7), HealthPack(AmmunitionId::HealthPack, 1)};
    engine::LogCapture log;
    ammunition.CreateAmunitionArrays();
    EXPECT_EQ(log.ErrorCount(), 1);
    // Three stacks are given and two are indexed.
    EXPECT_EQ(ammunition.AmunitionList.size(), 2u);
    ammunition.IncreaseAmunition(AmmunitionId::Grenade, 1);
    EXPECT_EQ(ammunition.Grenades[0].GrenadeAmount, 5);
    // The skipped pack stays in its list with its 7 untouched; the increase reached just the
    // grenades, 4 + 1 = 5.
    EXPECT_EQ(ammunition.HealthPacks[0].PackAmount, 7);
}

TEST(InventoryProgress, CountsSurviveASave) {
    Inventory inventory;
    inventory.Ammunition.Grenades = {Grenade(AmmunitionId::Grenade, 5)};
    inventory.Ammunition.HealthPacks = {HealthPack(AmmunitionId::HealthPack, 1)};
    inventory.Ammunition.CreateAmunitionArrays();

    CodeBase::Data::PlayerProgress saved;
    inventory.UpdateProgress(saved);
    CodeBase::Data::PlayerProgress loaded;
    // Written out as text and parsed again, so the stored field names are covered as well as the
    // counts.
    from_json(nlohmann::json::parse(nlohmann::json(saved).dump()), loaded);
    EXPECT_EQ(loaded.AmmunitionData.Grenades, 5);
    EXPECT_EQ(loaded.AmmunitionData.HealhPacks, 1);

    Inventory next;
    // Starting from 0 makes sure that the 5 and the 1 below come from the load.
    next.Ammunition.Grenades = {Grenade(AmmunitionId::Grenade, 0)};
    next.Ammunition.HealthPacks = {HealthPack(AmmunitionId::HealthPack, 0)};
    next.Ammunition.CreateAmunitionArrays();
    int raised = 0;
    next.Ammunition.OnAmmunitionChange.Subscribe([&](AmmunitionId, int) { ++raised; });
    next.LoadProgress(loaded);
    // Loading raises no change, so a display has to read the counts itself afterwards.
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(next.Ammunition.GetAmunitionAmount(AmmunitionId::Grenade), 5);
    EXPECT_EQ(next.Ammunition.GetAmunitionAmount(AmmunitionId::HealthPack), 1);
}

}  // namespace
