// The wallet's arithmetic at the ends of the 32-bit range: amounts stop at the limit, never wrap.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/data/PlayerProgress.h"
#include "game/defence/GoldResource.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SparePartsResource.h"

using namespace CodeBase::Logic::ResourcesLoot;

namespace {

enum class Op { Increase, Decrease };

// One change to an amount: `start` is set directly, `op` is applied with `delta`, and `want` is
// the result after clamping.
struct LimitCase {
    const char* what;
    int start;
    Op op;
    int delta;
    int want;
};

// Both limits are approached by each operation, since a negative delta reverses its direction.
// Taking INT_MIN from 0 would give 2147483648, one more than INT_MAX, so it stops at INT_MAX;
// INT_MIN cannot be negated in an int, so a decrease cannot simply be an increase of the negated
// delta.
const LimitCase kLimitCases[] = {
    {"in range", 10, Op::Increase, 5, 15},
    {"in range, below zero", 2, Op::Decrease, 5, -3},
    {"up to the top exactly", INT_MAX - 5, Op::Increase, 5, INT_MAX},
    {"past the top", INT_MAX - 5, Op::Increase, 10, INT_MAX},
    {"at the top, more", INT_MAX, Op::Increase, INT_MAX, INT_MAX},
    {"past the bottom", INT_MIN + 5, Op::Decrease, 10, INT_MIN},
    {"at the bottom, more", INT_MIN, Op::Decrease, INT_MAX, INT_MIN},
    {"a negative increase past the bottom", INT_MIN + 1, Op::Increase, -2, INT_MIN},
    {"a negative decrease past the top", INT_MAX - 1, Op::Decrease, -2, INT_MAX},
    {"taking the most negative amount", 0, Op::Decrease, INT_MIN, INT_MAX},
    {"adding the most negative amount", -1, Op::Increase, INT_MIN, INT_MIN},
};

// Goes through the shared interface, so both currencies take the same path.
void Apply(IResource& r, Op op, int delta) {
    if (op == Op::Increase) r.Increase(delta);
    else r.Decrease(delta);
}

}  // namespace

TEST(WalletLimits, EachCurrencyStopsAtTheLimitAndReportsTheClampedAmount) {
    for (const auto& c : kLimitCases) {
        SCOPED_TRACE(c.what);
        GoldResource gold;
        SparePartsResource parts;
        std::vector<std::string> events;
        gold.OnIncrease.Subscribe(
            [&](int a, int d) { events.push_back("gold+ " + std::to_string(a) + " " + std::to_string(d)); });
        gold.OnDeacrease.Subscribe(
            [&](int a, int d) { events.push_back("gold- " + std::to_string(a) + " " + std::to_string(d)); });
        parts.OnIncrease.Subscribe(
            [&](int a, int d) { events.push_back("parts+ " + std::to_string(a) + " " + std::to_string(d)); });
        // Setting the amount directly raises no event, so the list holds only what the operations
        // below announce.
        gold.Amount = c.start;
        parts.Amount = c.start;

        Apply(gold, c.op, c.delta);
        Apply(parts, c.op, c.delta);

        EXPECT_EQ(gold.Amount, c.want);
        EXPECT_EQ(parts.Amount, c.want);
        // The event carries the new amount and the amount asked for; spare parts announce gains only.
        std::vector<std::string> want;
        // For "past the top" this gives " 2147483647 10": the delta stays the 10 asked for, not
        // the 5 that fitted.
        const std::string tail = " " + std::to_string(c.want) + " " + std::to_string(c.delta);
        // The operation picks the event, not the sign: an increase by -2 is still announced as
        // "gold+".
        want.push_back((c.op == Op::Increase ? "gold+" : "gold-") + tail);
        if (c.op == Op::Increase) want.push_back("parts+" + tail);
        EXPECT_EQ(events, want);
    }
}

TEST(WalletLimits, TheServiceByIdAndTheSavedRecordKeepTheClampedAmounts) {
    engine::Runtime rt;
    auto* wallet = engine::GameObject::Create("Wallet")->AddComponent<ResourcesService>();
    // Runs once, before the first access by id; the same wallet then serves every case.
    wallet->ResourcesServiceInit();
    for (const auto& c : kLimitCases) {
        SCOPED_TRACE(c.what);
        for (ResourcesId id : {ResourcesId::Gold, ResourcesId::SpareParts}) {
            // Overwrites the amount left by the previous case, so no case depends on the order of
            // the table.
            wallet->SetResourceAmount(id, c.start);
            if (c.op == Op::Increase) wallet->IncreaseResource(id, c.delta);
            else wallet->DecreaseResource(id, c.delta);
            EXPECT_EQ(wallet->GetResourceAmount(id), c.want) << static_cast<int>(id);
        }
        // A new record for each case, so the values checked can only come from this UpdateProgress
        // call.
        CodeBase::Data::PlayerProgress record;
        wallet->UpdateProgress(record);
        EXPECT_EQ(record.LootData.GoldAmount, c.want);
        EXPECT_EQ(record.LootData.SparePartsAmount, c.want);
    }
}

TEST(WalletLimits, PickupsAtTheTopKeepTheAmountAndStillAnnounceThePickup) {
    // A long run of pickups at the limit: the amount sits there, every pickup is still reported.
    GoldResource gold;
    // Room for one more: the first pickup of 1000 adds 1 and the other four add nothing, yet all
    // five are reported.
    gold.Amount = INT_MAX - 1;
    int reports = 0, last = 0;
    gold.OnIncrease.Subscribe([&](int a, int) {
        ++reports;
        last = a;
    });
    for (int i = 0; i < 5; ++i) gold.Increase(1000);
    EXPECT_EQ(gold.Amount, INT_MAX);
    EXPECT_EQ(reports, 5);
    EXPECT_EQ(last, INT_MAX);
    // Reaches exactly 0 because the part of the pickups that did not fit was dropped, not kept for
    // later.
    gold.Decrease(INT_MAX);  // and a purchase from there still lands on an exact amount
    EXPECT_EQ(gold.Amount, 0);
}
