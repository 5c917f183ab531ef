/*
 * Drives the ammunition store through shots, refills, purchases, price lookup and saving, first on
 * bare Ammo objects and at the end in a booted level. A store needs its AmmoSlots filled before
 * ConstructSlots, which indexes them by AmmunitionId and brings in the prices; after that, counts
 * are reached by AmmoId. The plain setters and LoadProgress raise no report, so the tests can put
 * counts in place quietly and then check exactly what one operation raises through OnAmmoChanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/DataExtensions.h"
#include "game/data/GameGlobalData.h"
#include "game/data/PlayerProgress.h"
#include "game/weapons/Ammo.h"
#include "tests/game/architecture/GameHarness.h"

using CodeBase::Logic::InventoryPlayer::AmmunitionId;
using CodeBase::Weapons::Ammo;
using CodeBase::Weapons::AmmoId;
using CodeBase::Weapons::AmmoSlot;

namespace {

using Report = std::tuple<int, int, AmmoId>;

// Warnings only: a level also logs the progress text, which names every field.
int WarningsNaming(const engine::LogCapture& log, const std::string& field) {
    // An entry counts once however often it names the field, since each comparison adds 0 or 1.
    // The match is by substring: a field whose name lies inside another's would be counted for
    // both, which the two magazine names used here avoid.
    int n = 0;
    for (const auto& e : log.Entries())
        n += e.level == engine::LogLevel::Warning && e.text.find(field) != std::string::npos;
    return n;
}

// A store with a rifle and a shotgun slot, prices for rifle only, and every report recorded.
struct AmmoFixture : ::testing::Test {
    Ammo ammo;
    // Magazine, reserve and kind, in the order OnAmmoChanged passes them.
    std::vector<Report> reports;

    // The slots come first because ConstructSlots works on what AmmoSlots holds at that moment.
    // The listener is added last, so reports holds only what a test itself causes.
    void SetUp() override {
        ammo.AmmoSlots = {AmmoSlot(AmmoId::Rifle, AmmunitionId::Rifle, 30, 90),
                          AmmoSlot(AmmoId::Shotgun, AmmunitionId::Shotgun, 8, 24)};
        CodeBase::StaticData::GameGlobalData global;
        // Cost 50 and 30 rounds per purchase. The shotgun is left without a record on purpose, so
        // that the price test can see what such a slot reads.
        global.AmmunitionBuyInfoDictionary[AmmunitionId::Rifle] = {AmmunitionId::Rifle, 50, 30};
        ammo.ConstructSlots(global);
        ammo.OnAmmoChanged.Subscribe(
            [this](int mag, int reserve, AmmoId id) { reports.emplace_back(mag, reserve, id); });
    }
};

// The slot starts at 30 and 90. A shot takes from the magazine alone, 30 to 29, and the single
// report already carries the new count.
TEST_F(AmmoFixture, AShotTakesOneRoundAndReports) {
    ammo.Gun_OnShoot(AmmoId::Rifle, nullptr);
    EXPECT_EQ(ammo.GetAmmoMagazine(AmmoId::Rifle), 29);
    EXPECT_EQ(ammo.GetAmmo(AmmoId::Rifle), 90);
    EXPECT_EQ(reports, (std::vector<Report>{{29, 90, AmmoId::Rifle}}));
}

// The size is the capacity handed to the refill call, not something the slot knows. The want
// fields give the counts afterwards, the number of reports and the returned flag.
struct RefillCase {
    int magazine, reserve, size;
    int wantMagazine, wantReserve, wantReports;
    bool wantResult;
};

TEST_F(AmmoFixture, RefillFromTheReserve) {
    // With 5 loaded and a size of 30 the magazine lacks 25, so 90 falls to 65. With 25 loaded and
    // 10 in reserve it lacks 5, so 5 stay behind. The number of reports follows the reserve
    // measured against the size, not against what is lacking: 90 is at least 30 and gives two,
    // while 10 is below 30 and gives one even where it covers the gap.
    const RefillCase cases[] = {
        {5, 90, 30, 30, 65, 2, true},   // a full magazine's worth in reserve
        {30, 90, 30, 30, 90, 2, true},  // already full: nothing taken, still two reports
        {5, 10, 30, 15, 0, 1, true},    // short reserve tops up and keeps the five left
        {25, 10, 30, 30, 5, 1, true},   // short reserve, but more than the magazine lacks
        {5, 0, 30, 5, 0, 0, false},     // empty reserve: no change, no report
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "magazine " << c.magazine << " reserve " << c.reserve);
        ammo.SetAmmoMagazine(AmmoId::Rifle, c.magazine);
        ammo.SetAmmo(AmmoId::Rifle, c.reserve);
        // The store and its reports are shared by all cases; without this the reports of the case
        // before would be counted again.
        reports.clear();
        // The third argument makes the refill draw on the reserve. Left out, the reserve is
        // neither needed nor changed.
        EXPECT_EQ(ammo.ReloadAmmoMagazine(AmmoId::Rifle, c.size, true), c.wantResult);
        EXPECT_EQ(ammo.GetAmmoMagazine(AmmoId::Rifle), c.wantMagazine);
        EXPECT_EQ(ammo.GetAmmo(AmmoId::Rifle), c.wantReserve);
        ASSERT_EQ(static_cast<int>(reports.size()), c.wantReports);
        // Where two reports are raised both carry the final counts, so a listener never sees
        // rounds that have left the reserve but not yet reached the magazine.
        for (const auto& r : reports) EXPECT_EQ(r, (Report{c.wantMagazine, c.wantReserve, AmmoId::Rifle}));
    }
}

// At the ends of the 32-bit range a count stops at the limit; plain arithmetic there is undefined
// (and aborts the sanitizer build). A magazine above the size gives nothing back to the reserve.
TEST_F(AmmoFixture, CountsStopAtTheLimitsAndARefillNeverGrowsTheReserve) {
    using Op = std::function<void(Ammo&)>;
    // Each operation is wrapped in the same function type, so one table can run a shot, a refill,
    // a purchase, a deduction and a load against the same two counts.
    const Op shot = [](Ammo& a) { a.Gun_OnShoot(AmmoId::Rifle, nullptr); };
    const Op refill = [](Ammo& a) { a.ReloadAmmoMagazine(AmmoId::Rifle, 30, true); };
    auto buy = [](int n) { return Op([n](Ammo& a) { a.AddAmmo(AmmoId::Rifle, n); }); };
    auto take = [](int n) { return Op([n](Ammo& a) { a.ReduceAmmoAmount(AmmoId::Rifle, n); }); };
    auto load = [](int n) { return Op([n](Ammo& a) { a.AddAmmoMagazine(AmmoId::Rifle, n); }); };
    struct Case {
        const char* what;
        int magazine, reserve;
        Op op;
        int wantMagazine, wantReserve;
    };
    // Taking INT_MIN from 0 would give 2^31, one more than an int holds, so the reserve stops at
    // INT_MAX. Refilling a magazine of 999 to 30 leaves the reserve at 90 instead of returning the
    // 969 above the size. A magazine at INT_MIN lacks 2^31 + 30 rounds, more than any reserve has,
    // so even INT_MAX is used up and ends at 0. With just 10 in reserve, 999 stays as it is and
    // the 10 are kept.
    const Case cases[] = {
        {"a shot at the bottom", INT_MIN, 90, shot, INT_MIN, 90},
        {"a purchase near the top", 7, INT_MAX - 5, buy(30), 7, INT_MAX},
        {"a negative purchase near the bottom", 7, INT_MIN + 1, buy(-2), 7, INT_MIN},
        {"taking the most negative amount", 7, 0, take(INT_MIN), 7, INT_MAX},
        {"loading past the top", INT_MAX - 1, 90, load(5), INT_MAX, 90},
        {"refill of a magazine above the size", 999, 90, refill, 30, 90},
        {"refill of the largest magazine", INT_MAX, 90, refill, 30, 90},
        {"refill of the lowest magazine", INT_MIN, INT_MAX, refill, 30, 0},
        {"short refill of the lowest magazine", INT_MIN, 10, refill, INT_MIN + 10, 0},
        {"short refill of a magazine above the size", 999, 10, refill, 999, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both counts are set anew, so no case depends on what the one before left.
        ammo.SetAmmoMagazine(AmmoId::Rifle, c.magazine);
        ammo.SetAmmo(AmmoId::Rifle, c.reserve);
        c.op(ammo);
        EXPECT_EQ(ammo.GetAmmoMagazine(AmmoId::Rifle), c.wantMagazine);
        EXPECT_EQ(ammo.GetAmmo(AmmoId::Rifle), c.wantReserve);
    }
}

// A stored magazine above its gun's size (a save from elsewhere) is read as the size, with one
// warning naming the field; any other stored count, below zero too, is taken as it stands.
TEST_F(AmmoFixture, AStoredMagazineAboveTheGunsSizeIsReadAsTheSize) {
    // The last member lists the fields that must be warned about; an empty list means the load has
    // to be silent.
    struct Case {
        int rifle, shotgun;
        int wantRifle, wantShotgun;
        std::vector<const char*> warned;
    };
    // The size itself is still allowed: 8 of 8 passes without a warning, while 9 becomes 8 with
    // one. In the third case 31 and 9 are both cut, and each field gets its own warning.
    const Case cases[] = {
        {999, 8, 30, 8, {"RifleMagazineAmmo"}},
        {30, INT_MAX, 30, 8, {"ShotgunMagazineAmmo"}},
        {31, 9, 30, 8, {"RifleMagazineAmmo", "ShotgunMagazineAmmo"}},
        {-5, 0, -5, 0, {}},
    };
    // The sizes belong to the store, not to its slots, and must be known before LoadProgress can
    // hold a stored magazine against them.
    ammo.RifleMagazineMax = 30;
    ammo.ShotgunMagazineMax = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rifle " << c.rifle << " shotgun " << c.shotgun);
        CodeBase::Data::PlayerProgress stored;
        stored.AmmoData.RifleMagazineAmmo = c.rifle;
        stored.AmmoData.ShotgunMagazineAmmo = c.shotgun;
        // A new capture for each case keeps earlier warnings out of the count.
        engine::LogCapture log;
        ammo.LoadProgress(stored);
        EXPECT_EQ(ammo.GetAmmoMagazine(AmmoId::Rifle), c.wantRifle);
        EXPECT_EQ(ammo.GetAmmoMagazine(AmmoId::Shotgun), c.wantShotgun);
        int warnings = 0;
        for (const auto& e : log.Entries()) warnings += e.level == engine::LogLevel::Warning;
        // The total rules out warnings about anything else; the loop after it then ties one
        // warning to each expected field.
        EXPECT_EQ(warnings, static_cast<int>(c.warned.size()));
        for (const char* field : c.warned) EXPECT_EQ(WarningsNaming(log, field), 1) << field;
    }

    // Without a weapon record there is no size to read against.
    Ammo bare;
    // The 30 is a starting count and not a size, so it does not limit the 999 loaded below.
    bare.AmmoSlots = {AmmoSlot(AmmoId::Rifle, AmmunitionId::Rifle, 30, 90)};
    bare.ConstructSlots({});
    CodeBase::Data::PlayerProgress stored;
    stored.AmmoData.RifleMagazineAmmo = 999;
    bare.LoadProgress(stored);
    EXPECT_EQ(bare.GetAmmoMagazine(AmmoId::Rifle), 999);
}

// With the third argument left out an empty reserve does not stop the refill: 2 goes to 8, the
// reserve stays 0, and one report is raised.
TEST_F(AmmoFixture, RefillWithoutTheReserveFillsTheMagazineOnly) {
    ammo.SetAmmoMagazine(AmmoId::Shotgun, 2);
    ammo.SetAmmo(AmmoId::Shotgun, 0);
    ammo.ReloadAmmoMagazine(AmmoId::Shotgun, 8);
    EXPECT_EQ(reports, (std::vector<Report>{{8, 0, AmmoId::Shotgun}}));
}

TEST_F(AmmoFixture, APurchaseRaisesAddThenChanged) {
    ammo.SetAmmo(AmmoId::Rifle, 10);
    ammo.SetAmmoMagazine(AmmoId::Rifle, 7);
    std::vector<std::string> order;
    // The arguments run in another order than those of OnAmmoChanged: kind, reserve, magazine,
    // amount added. The reserve already includes the purchase, 10 + 30 = 40, when this is raised.
    ammo.OnAddAmmo.Subscribe([&](AmmoId id, int reserve, int mag, int added) {
        order.push_back("add");
        EXPECT_EQ(std::make_tuple(id, reserve, mag, added), std::make_tuple(AmmoId::Rifle, 40, 7, 30));
    });
    ammo.OnAmmoChanged.Subscribe([&](int, int, AmmoId) { order.push_back("changed"); });
    // AddPerBuy is 30 here, from the price record given in SetUp.
    ammo.AddAmmo(AmmoId::Rifle, ammo.GetAmmoSlot(AmmoId::Rifle)->AddPerBuy());
    EXPECT_EQ(order, (std::vector<std::string>{"add", "changed"}));
    EXPECT_EQ(reports, (std::vector<Report>{{7, 40, AmmoId::Rifle}}));
}

// A slot without a price record still enters the dictionary, with cost and amount per purchase at
// 0. Looking a slot up by either id gives the same object, not a copy.
TEST_F(AmmoFixture, PricesComeFromTheGlobalRecordOrStayZero) {
    EXPECT_EQ(ammo.AmmoSlotDictionary.size(), 2u);
    EXPECT_EQ(ammo.AmmoSlotDictionary.at(AmmunitionId::Rifle)->Cost(), 50);
    EXPECT_EQ(ammo.AmmoSlotDictionary.at(AmmunitionId::Rifle)->AddPerBuy(), 30);
    EXPECT_EQ(ammo.AmmoSlotDictionary.at(AmmunitionId::Shotgun)->Cost(), 0);
    EXPECT_EQ(ammo.AmmoSlotDictionary.at(AmmunitionId::Shotgun)->AddPerBuy(), 0);
    EXPECT_EQ(ammo.GetAmmoSlot(AmmunitionId::Shotgun), ammo.GetAmmoSlot(AmmoId::Shotgun));
}

TEST_F(AmmoFixture, AKindWithoutASlotLogsAndChangesNothing) {
    engine::LogCapture log;
    ammo.AddAmmo(AmmoId::Pistol, 10);
    ammo.ReduceAmmoMagazine(AmmoId::Pistol);
    EXPECT_FALSE(ammo.ReloadAmmoMagazine(AmmoId::Pistol, 10, true));
    EXPECT_EQ(ammo.GetAmmo(AmmoId::Pistol), 0);
    EXPECT_EQ(ammo.GetAmmoSlot(AmmoId::Pistol), nullptr);
    EXPECT_TRUE(reports.empty());
    // Five calls name the missing kind, yet three errors are expected.
    EXPECT_EQ(log.ErrorCount(), 3);
    EXPECT_TRUE(log.ContainsError("no slot for Pistol"));
}

// The AmmunitionId is the key and must be unique, while the AmmoId may repeat. The empty price
// record adds no error of its own.
TEST(AmmoConstruct, OnlyARepeatedPriceKeyIsLoggedAndSkipped) {
    engine::LogCapture log;
    Ammo ammo;
    ammo.AmmoSlots = {AmmoSlot(AmmoId::Rifle, AmmunitionId::Rifle, 30, 90),
                      AmmoSlot(AmmoId::Rifle, AmmunitionId::Pistol, 1, 1),   // same kind, own key: kept
                      AmmoSlot(AmmoId::Shotgun, AmmunitionId::Rifle, 2, 2),  // key repeated: dropped
                      AmmoSlot(AmmoId::Shotgun, AmmunitionId::Shotgun, 8, 24)};
    ammo.ConstructSlots({});
    EXPECT_EQ(log.ErrorCount(), 1);
    // The repeated slot is removed from AmmoSlots itself, not merely left out of the dictionary.
    ASSERT_EQ(ammo.AmmoSlots.size(), 3u);
    EXPECT_EQ(ammo.AmmoSlots[1].ammunitionId, AmmunitionId::Pistol);  // array order kept
    EXPECT_EQ(ammo.GetAmmo(AmmoId::Rifle), 90);                       // the first slot of the kind
    // 24 and not 2: the dropped slot no longer stands for its kind.
    EXPECT_EQ(ammo.GetAmmo(AmmoId::Shotgun), 24);
    // Removing a slot can shift those behind it, so the dictionary's pointers have to name the
    // slots where they finally stand.
    EXPECT_EQ(ammo.AmmoSlotDictionary.at(AmmunitionId::Shotgun), ammo.GetAmmoSlot(AmmoId::Shotgun));
    EXPECT_EQ(ammo.AmmoSlotDictionary.at(AmmunitionId::Pistol), ammo.GetAmmoSlot(AmmunitionId::Pistol));

    // Every slot of the kind takes the refill without the reserve.
    ammo.ReloadAmmoMagazine(AmmoId::Rifle, 12);
    EXPECT_EQ(ammo.AmmoSlots[0].AmmoMagazine, 12);
    EXPECT_EQ(ammo.AmmoSlots[1].AmmoMagazine, 12);
}

// The dictionary holds pointers into AmmoSlots, so that container must not move its elements when
// it grows at the end.
TEST(AmmoConstruct, TheDictionaryStillNamesItsSlotsAfterMoreAreAdded) {
    Ammo ammo;
    ammo.AmmoSlots = {AmmoSlot(AmmoId::Rifle, AmmunitionId::Rifle, 30, 90)};
    ammo.ConstructSlots({});
    auto* rifle = ammo.AmmoSlotDictionary.at(AmmunitionId::Rifle);
    // Enough additions to make a contiguous array reallocate, which would leave the pointer taken
    // above dangling.
    for (int i = 0; i < 64; ++i) ammo.AmmoSlots.emplace_back(AmmoId::Shotgun, AmmunitionId::Shotgun, 8, 24);
    EXPECT_EQ(rifle, ammo.GetAmmoSlot(AmmunitionId::Rifle));
    EXPECT_EQ(rifle->Cost(), 0);  // readable: the slot did not move
}

TEST_F(AmmoFixture, RifleAndShotgunCountsSurviveASave) {
    ammo.SetAmmoMagazine(AmmoId::Rifle, 12);
    ammo.SetAmmo(AmmoId::Rifle, 47);
    ammo.SetAmmoMagazine(AmmoId::Shotgun, 3);
    ammo.SetAmmo(AmmoId::Shotgun, 5);
    CodeBase::Data::PlayerProgress saved;
    // Set beforehand to show that UpdateProgress leaves a field alone when the store does not keep
    // it.
    saved.AmmoData.GrenadeLauncherAmmo = 4;
    ammo.UpdateProgress(saved);
    EXPECT_EQ(saved.AmmoData.GrenadeLauncherAmmo, 4);  // not the store's business

    // Going through text also covers the names and types under which the counts are written, which
    // a plain copy would not.
    const std::string text = nlohmann::json(saved).dump();
    CodeBase::Data::PlayerProgress loaded;
    from_json(nlohmann::json::parse(text), loaded);

    Ammo next;
    // These starting counts differ from the saved ones, so 12, 47, 3 and 5 can come only from the
    // load.
    next.AmmoSlots = {AmmoSlot(AmmoId::Rifle, AmmunitionId::Rifle, 30, 90),
                      AmmoSlot(AmmoId::Shotgun, AmmunitionId::Shotgun, 8, 24),
                      AmmoSlot(AmmoId::GranadeLauncher, AmmunitionId::GranadeLauncher, 1, 6)};
    next.ConstructSlots({});
    int raised = 0;
    // Subscribed before the load so that any report would be counted. Loading is silent; whoever
    // shows the counts has to read them afterwards.
    next.OnAmmoChanged.Subscribe([&](int, int, AmmoId) { ++raised; });
    next.LoadProgress(loaded);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(next.GetAmmoMagazine(AmmoId::Rifle), 12);
    EXPECT_EQ(next.GetAmmo(AmmoId::Rifle), 47);
    EXPECT_EQ(next.GetAmmoMagazine(AmmoId::Shotgun), 3);
    EXPECT_EQ(next.GetAmmo(AmmoId::Shotgun), 5);
    EXPECT_EQ(next.GetAmmo(AmmoId::GranadeLauncher), 6);  // starts from its template values
}

// "Level 1" with a save whose magazines are beyond the guns: they come in at the guns' sizes, once
// warned, and a refill takes nothing from the reserve and gives nothing back.
TEST(AmmoInLevel, AStoredMagazineBeyondTheGunComesInAtItsSize) {
    // The save must be in place before the level reads its progress, so it is written in the
    // function handed to the harness.
    harness::Game game("ammo-stored", [] {
        CodeBase::Data::PlayerProgress stored;
        stored.AmmoData.RifleAmmo = 90;
        stored.AmmoData.RifleMagazineAmmo = 999;
        stored.AmmoData.ShotgunAmmo = 24;
        stored.AmmoData.ShotgunMagazineAmmo = INT_MAX;
        engine::PlayerPrefs::SetString("Progress", CodeBase::Data::DataExtensions::ToJson(stored));
    });
    // Capturing starts ahead of the boot because the warnings are raised while the level loads.
    engine::LogCapture log;
    ASSERT_TRUE(game.BootToGameLoop());
    auto* ammo = game.Find<Ammo>();
    ASSERT_NE(ammo, nullptr);
    // A size of 0 means nothing to measure against, and the comparisons below would then prove
    // little.
    ASSERT_GT(ammo->RifleMagazineMax, 0);
    ASSERT_GT(ammo->ShotgunMagazineMax, 0);
    EXPECT_EQ(ammo->GetAmmoMagazine(AmmoId::Rifle), ammo->RifleMagazineMax);
    EXPECT_EQ(ammo->GetAmmoMagazine(AmmoId::Shotgun), ammo->ShotgunMagazineMax);
    EXPECT_EQ(WarningsNaming(log, "RifleMagazineAmmo"), 1);
    EXPECT_EQ(WarningsNaming(log, "ShotgunMagazineAmmo"), 1);

    // The magazines are already full, so each refill succeeds without taking a round. A reserve
    // above 90 or 24 would mean that the excess of the stored magazine had been handed back.
    EXPECT_TRUE(ammo->ReloadAmmoMagazine(AmmoId::Rifle, ammo->RifleMagazineMax, true));
    EXPECT_TRUE(ammo->ReloadAmmoMagazine(AmmoId::Shotgun, ammo->ShotgunMagazineMax, true));
    EXPECT_EQ(ammo->GetAmmo(AmmoId::Rifle), 90);
    EXPECT_EQ(ammo->GetAmmo(AmmoId::Shotgun), 24);
}

}  // namespace
