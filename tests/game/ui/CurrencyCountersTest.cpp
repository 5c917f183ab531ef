/*
 * Tests that the gold and spare-parts counters show the level wallet's amounts, follow its events
 * and let go of them when disabled or destroyed. The fixture puts both counters on a canvas beside
 * a wallet and constructs them, leaving the phases to each test: the first phase subscribes and
 * the second writes the starting text. The gold counter finds its gold through the level's
 * container, while the spare-parts counter uses the wallet it is handed.
 */
#include <gtest/gtest.h>

#include <string>

#include "HudRig.h"
#include "engine/ui/Text.h"
#include "game/defence/GoldResource.h"
#include "game/defence/SparePartsResource.h"
#include "game/ui/GoldSystemUI.h"
#include "game/ui/SparePartsUI.h"

using CodeBase::Logic::ResourcesLoot::GoldResource;
using CodeBase::Logic::ResourcesLoot::ResourcesId;

namespace {

// The two counters of the level canvas, constructed as the canvas does, before the phases.
struct Counters : ::testing::Test {
    hudtest::HudRig rig;
    hudtest::LevelWallet level;
    content::ui::LevelHud hud = content::ui::AddLevelHud(rig.canvasRoot);
    GoldResource strayGold;  // what a construct step might be handed; the gold counter ignores it

    void SetUp() override {
        hud.gold->Construct(&strayGold);
        hud.spareParts->Construct(level.wallet);
    }
    std::string Gold() const { return hud.gold->goldText->text; }
    std::string Parts() const { return hud.spareParts->counterText->text; }
    // Looked up on each call, so after the wallet is initialised again this gives the new gold,
    // not the old one.
    GoldResource& WalletGold() const { return *level.wallet->GetGoldResource(); }
};

TEST_F(Counters, ShowTheWalletFromTheStartPhaseOn) {
    // Loaded progress sets the amounts without events; the counters read them when they start.
    level.wallet->SetResourceAmount(ResourcesId::Gold, 40);
    level.wallet->SetResourceAmount(ResourcesId::SpareParts, 7);
    // A marker text shows which phase writes the label: it survives subscribing and is replaced at
    // the start phase.
    hud.gold->goldText->SetText("scene");
    hud.gold->InitNSubscribes();
    hud.spareParts->InitNSubscribes();
    EXPECT_EQ(Gold(), "scene");
    hud.gold->StartOnLoaded();
    hud.spareParts->StartOnLoaded();
    EXPECT_EQ(Gold(), "40");
    EXPECT_EQ(Parts(), "7");
}

TEST_F(Counters, FollowIncreasesAndGoldPurchases) {
    hudtest::HudRig::RunPhases(rig.canvasRoot);
    level.wallet->IncreaseResource(ResourcesId::Gold, 15);
    level.wallet->IncreaseResource(ResourcesId::SpareParts, 2);
    EXPECT_EQ(Gold(), "15");
    EXPECT_EQ(Parts(), "2");
    // 15 - 20 = -5: the label follows decreases as well, and shows a negative amount as it is.
    WalletGold().Decrease(20);  // the wallet refuses nothing
    EXPECT_EQ(Gold(), "-5");
    strayGold.Increase(100);
    EXPECT_EQ(Gold(), "-5");
}

TEST_F(Counters, ASparePartsDecreaseShowsAtTheNextIncrease) {
    hudtest::HudRig::RunPhases(rig.canvasRoot);
    level.wallet->IncreaseResource(ResourcesId::SpareParts, 5);
    // The label does not react to a decrease, so it stays at 5 until the next increase shows 5 - 3
    // + 1 = 3.
    level.wallet->DecreaseResource(ResourcesId::SpareParts, 3);
    EXPECT_EQ(Parts(), "5");
    level.wallet->IncreaseResource(ResourcesId::SpareParts, 1);
    EXPECT_EQ(Parts(), "3");
}

TEST_F(Counters, LetGoOfTheWalletWhileDisabledAndWhenDestroyed) {
    hudtest::HudRig::RunPhases(rig.canvasRoot);
    auto& parts = *level.wallet->GetSparePartsResource();
    EXPECT_EQ(WalletGold().OnIncrease.SubscriberCount(), 1);
    EXPECT_EQ(parts.OnIncrease.SubscriberCount(), 1);
    hud.gold->SetEnabled(false);
    hud.spareParts->SetEnabled(false);
    // The gold counter listens to two events, so both have to be released; spare parts have only
    // the increase to let go of.
    EXPECT_EQ(WalletGold().OnIncrease.SubscriberCount(), 0);
    EXPECT_EQ(WalletGold().OnDeacrease.SubscriberCount(), 0);
    EXPECT_EQ(parts.OnIncrease.SubscriberCount(), 0);
    // The wallet still takes the 3 while nobody listens, which is why the next increase of 1 shows
    // 4.
    level.wallet->IncreaseResource(ResourcesId::Gold, 3);
    EXPECT_EQ(Gold(), "0");

    hud.gold->SetEnabled(true);
    hud.spareParts->SetEnabled(true);
    level.wallet->IncreaseResource(ResourcesId::Gold, 1);
    level.wallet->IncreaseResource(ResourcesId::SpareParts, 1);
    EXPECT_EQ(Gold(), "4");
    EXPECT_EQ(Parts(), "1");

    engine::Object::Destroy(hud.gold->gameObject());
    engine::Object::Destroy(hud.spareParts->gameObject());
    // The counts are read after a frame, once the destroyed counters have had their chance to
    // unsubscribe.
    rig.Frame();
    EXPECT_EQ(WalletGold().OnIncrease.SubscriberCount(), 0);
    EXPECT_EQ(WalletGold().OnDeacrease.SubscriberCount(), 0);
    EXPECT_EQ(parts.OnIncrease.SubscriberCount(), 0);
}

// A wallet made anew drops the old currencies with their subscribers; the counters must not
// reach for the old ones when they let go.
TEST_F(Counters, AWalletInitialisedAgainIsLetGoSafely) {
    hudtest::HudRig::RunPhases(rig.canvasRoot);
    level.wallet->ResourcesServiceInit();
    // Both texts are refreshed against the new currencies before disabling, so reading and letting
    // go are each tried after the replacement.
    hud.gold->UpdateGoldText();
    hud.spareParts->UpdateText();
    hud.gold->SetEnabled(false);
    hud.spareParts->SetEnabled(false);
    engine::Object::Destroy(rig.canvasRoot);
    rig.Frame();
    EXPECT_EQ(WalletGold().OnIncrease.SubscriberCount(), 0);
}

// No wallet is made here, so the gold counter has no container to ask: it logs an error and leaves
// the text at 0.
TEST(GoldCounter, WithoutTheLevelsContainerItSaysSoAndKeepsItsText) {
    hudtest::HudRig rig;
    const auto hud = content::ui::AddLevelHud(rig.canvasRoot);
    engine::LogCapture log;
    hud.gold->InitNSubscribes();
    hud.gold->StartOnLoaded();
    EXPECT_TRUE(log.ContainsError("GoldSystemUI: the level's container has not run"));
    EXPECT_EQ(hud.gold->goldText->text, "0");
}

}  // namespace
