/*
 * Drives purchases through a shop that stands between a player's stores and a purse of gold, and
 * checks both the amounts and the exact order of events. A button release reaches the shop through
 * the input service within one frame; the shop adds the goods, takes the gold and then raises its
 * check event, which also comes when nothing could be bought. The fixture writes these events as
 * strings into one trace, so a test clears the trace just before the act it measures. Other tests
 * call the shop directly to reach missing slots, destroyed stores and disabled buttons.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DefenceScene.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/architecture/InputService.h"
#include "game/data/GameGlobalData.h"
#include "game/defence/AmmoShop.h"
#include "game/defence/GoldResource.h"
#include "game/defence/Inventory.h"
#include "game/weapons/Ammo.h"

using CodeBase::Infrastructure::InputService;
using CodeBase::Logic::AmmoShop_::AmmoShop;
using CodeBase::Logic::InventoryPlayer::AmmunitionId;
using CodeBase::Logic::InventoryPlayer::Grenade;
using CodeBase::Logic::InventoryPlayer::HealthPack;
using CodeBase::Logic::InventoryPlayer::Inventory;
using CodeBase::Logic::ResourcesLoot::GoldResource;
using CodeBase::Weapons::Ammo;
using CodeBase::Weapons::AmmoId;
using CodeBase::Weapons::AmmoSlot;
using defencetest::ButtonPresser;
using defencetest::DefenceScene;

namespace {

// The shop between a player's stores and the level's gold, with the four named buy buttons, and
// a trace of every event a purchase raises, in order.
class ShopScene : public DefenceScene {
public:
    // Members are initialised in the order written, so the input system is installed on the
    // runtime before the button pressers below are made.
    engine::InputSystem& input = engine::InputSystem::Install(rt);
    InputService inputService;
    CodeBase::StaticData::GameGlobalData prices;
    // The shop is handed gold.get() and does not keep the purse alive. The case that replaces the
    // gold depends on this.
    std::shared_ptr<GoldResource> gold = std::make_shared<GoldResource>();
    // The pressers are made once and survive every Build; only the player, the shop and the gold
    // are replaced.
    ButtonPresser* rifleBuy = ButtonPresser::Make(InputService::RifleAmmoBuy);
    ButtonPresser* shotgunBuy = ButtonPresser::Make(InputService::ShotgunAmmoBuy);
    ButtonPresser* healthPackBuy = ButtonPresser::Make(InputService::HealthPackBuy);
    ButtonPresser* grenadeBuy = ButtonPresser::Make(InputService::GrenadeBuy);
    engine::GameObject* player = nullptr;
    Ammo* ammo = nullptr;
    Inventory* inventory = nullptr;
    AmmoShop* shop = nullptr;
    std::vector<std::string> trace;

    void SetUp() override { Build(); }

    // A fresh player, shop and gold, the earlier ones gone.
    void Build() {
        // On the first call both pointers are null and there is nothing to destroy.
        if (player) engine::Object::Destroy(player);
        if (shop) engine::Object::Destroy(shop->gameObject());
        // Destruction takes effect with a frame. Without it the old shop would still be there and
        // could answer the same button release as the new one.
        Frames(1);
        // The new purse has no subscribers yet, so the subscription made below records each
        // payment once, however often Build has run.
        gold = std::make_shared<GoldResource>();
        trace.clear();
        prices = {};
        // The four prices differ, so the amount taken shows which item was paid for. The last
        // number is what one purchase adds: a grenade purchase gives 2.
        prices.BuyAmmunitionInfoList = {{AmmunitionId::Rifle, 50, 30},
                                        {AmmunitionId::Shotgun, 60, 8},
                                        {AmmunitionId::HealthPack, 150, 1},
                                        {AmmunitionId::Grenade, 300, 2}};
        // Fills the price map from the list before prices is handed to the slots and stacks below.
        prices.OnAfterDeserialize();
        player = engine::GameObject::Create("Player");
        ammo = player->AddComponent<Ammo>();
        // The last two numbers are the rounds in the magazine and in reserve. A purchase adds to
        // the reserve alone: the rifle goes from 7 and 10 to 7 and 40.
        ammo->AmmoSlots = {AmmoSlot(AmmoId::Rifle, AmmunitionId::Rifle, 7, 10),
                           AmmoSlot(AmmoId::Shotgun, AmmunitionId::Shotgun, 2, 4)};
        ammo->ConstructSlots(prices);
        inventory = player->AddComponent<Inventory>();
        inventory->Ammunition.Grenades = {Grenade(AmmunitionId::Grenade, 1)};
        inventory->Ammunition.HealthPacks = {HealthPack(AmmunitionId::HealthPack, 0)};
        inventory->Ammunition.CreateAmunitionArrays();
        inventory->Ammunition.ConstuctAmmunition(prices);
        // After the buttons, so that a release is seen in the frame it happens.
        shop = engine::GameObject::Create("Bus")->AddComponent<AmmoShop>();
        shop->Construct(inventory, ammo, gold.get(), &inputService, nullptr);

        // Subscribed after the set-up, so nothing raised while the stores are filled gets into the
        // trace. This event passes the reserve before the magazine: "add 10 40 7 30" is id 10, 40
        // in reserve, 7 in the magazine, 30 added.
        ammo->OnAddAmmo.Subscribe([this](AmmoId id, int reserve, int magazine, int added) {
            trace.push_back("add " + std::to_string(int(id)) + " " + std::to_string(reserve) + " " +
                            std::to_string(magazine) + " " + std::to_string(added));
        });
        // Here the magazine comes first and the id last, so the same purchase reads "ammo 7 40
        // 10".
        ammo->OnAmmoChanged.Subscribe([this](int magazine, int reserve, AmmoId id) {
            trace.push_back("ammo " + std::to_string(magazine) + " " + std::to_string(reserve) + " " +
                            std::to_string(int(id)));
        });
        inventory->Ammunition.OnAmmunitionChange.Subscribe([this](AmmunitionId id, int amount) {
            trace.push_back("stack " + std::to_string(int(id)) + " " + std::to_string(amount));
        });
        // The first number is what remains after the payment: 50 gold spent on a price of 50 gives
        // "gold 0 -50".
        gold->OnDeacrease.Subscribe([this](int amount, int taken) {
            trace.push_back("gold " + std::to_string(amount) + " -" + std::to_string(taken));
        });
        shop->OnCheckGoldForBuy.Subscribe([this] { trace.push_back("check"); });
    }

    // Lets the case lambdas, which are given a ShopScene&, run frames.
    void Step(int n) { Frames(n); }
    // Every flag is set before the single frame runs, so the releases fall in the same frame and
    // the order of the list carries no meaning.
    void Release(std::initializer_list<ButtonPresser*> buttons) {
        for (ButtonPresser* b : buttons) b->releaseNext = true;
        Frames(1);
    }
};

TEST_F(ShopScene, EachBuyButtonBuysWithGoldForItsPriceAndNothingWithOneCoinLess) {
    struct Case {
        const char* name;
        // A pointer to member, so the table can name a button of the fixture; this->*c.button
        // resolves it.
        ButtonPresser* ShopScene::*button;
        int price;
        std::vector<std::string> bought;  // the goods' events, then the gold's
    } cases[] = {
        {"rifle", &ShopScene::rifleBuy, 50, {"add 10 40 7 30", "ammo 7 40 10", "gold 0 -50"}},
        {"shotgun", &ShopScene::shotgunBuy, 60, {"add 20 12 2 8", "ammo 2 12 20", "gold 0 -60"}},
        {"health pack", &ShopScene::healthPackBuy, 150, {"stack 10 1", "gold 0 -150"}},
        {"grenade", &ShopScene::grenadeBuy, 300, {"stack 1 3", "gold 0 -300"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the starting amounts, since the expected events hold totals. SetAmmo sets the
        // reserve; the magazines stay at 7 and 2.
        ammo->SetAmmo(AmmoId::Rifle, 10);
        ammo->SetAmmo(AmmoId::Shotgun, 4);
        inventory->Ammunition.SetAmunitionAmount(AmmunitionId::Grenade, 1);
        inventory->Ammunition.SetAmunitionAmount(AmmunitionId::HealthPack, 0);

        gold->Amount = c.price - 1;
        // Cleared after the amounts are set, so events raised by the reset are not counted.
        trace.clear();
        Release({this->*c.button});
        EXPECT_EQ(trace, std::vector<std::string>{"check"}) << "one coin short";
        EXPECT_EQ(gold->Amount, c.price - 1);

        // Exactly the price is enough: a rifle purchase at 50 leaves 0, where 49 bought nothing.
        gold->Amount = c.price;
        trace.clear();
        Release({this->*c.button});
        std::vector<std::string> expected = c.bought;
        expected.push_back("check");
        EXPECT_EQ(trace, expected) << "the last coin is spent";
        EXPECT_EQ(gold->Amount, 0);
    }
}

TEST_F(ShopScene, ButtonsReleasedInOneFrameBuyInTheirOrderWhileTheGoldLasts) {
    // Enough for either item but not both: after the rifle's 50, 270 is left and the grenade costs
    // 300. Each attempt raises its own check, hence two in the trace.
    gold->Amount = 320;
    Release({grenadeBuy, rifleBuy});
    // The rifle comes first whatever the order of the presses, and leaves too little for a grenade.
    EXPECT_EQ(trace, (std::vector<std::string>{"add 10 40 7 30", "ammo 7 40 10", "gold 270 -50", "check", "check"}));
    EXPECT_EQ(inventory->Ammunition.GetAmunitionAmount(AmmunitionId::Grenade), 1);

    trace.clear();
    gold->Amount = 1000;
    Release({rifleBuy, shotgunBuy, healthPackBuy, grenadeBuy});
    EXPECT_EQ(gold->Amount, 1000 - 50 - 60 - 150 - 300);
    // The first rifle purchase still counts: 10 + 30 + 30 = 70. The refused grenade added nothing,
    // so that stack ends at 1 + 2 = 3.
    EXPECT_EQ(ammo->GetAmmo(AmmoId::Rifle), 70);
    EXPECT_EQ(ammo->GetAmmo(AmmoId::Shotgun), 12);
    EXPECT_EQ(inventory->Ammunition.GetAmunitionAmount(AmmunitionId::HealthPack), 1);
    EXPECT_EQ(inventory->Ammunition.GetAmunitionAmount(AmmunitionId::Grenade), 3);
}

TEST_F(ShopScene, NothingIsBoughtBeforeConstructionOrFromAButtonStillHeld) {
    // Never given to Construct, yet its event goes into the same trace, so any reaction to the
    // release below would show up as "early".
    auto* early = engine::GameObject::Create("Early")->AddComponent<AmmoShop>();
    early->OnCheckGoldForBuy.Subscribe([this] { trace.push_back("early"); });
    gold->Amount = 100;
    engine::PointerEventData pointer;
    // Sends the press without a release, and the two frames give the shop time to react wrongly.
    rifleBuy->button->OnPointerDown(pointer);
    Frames(2);
    EXPECT_TRUE(trace.empty()) << "held, not released";
    Release({rifleBuy});
    // One purchase of 50, not one for each frame the button was held.
    EXPECT_EQ(gold->Amount, 50);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "early"), 0) << "not constructed, not started";
}

TEST_F(ShopScene, TheButtonCheckOnlyEverDisablesWhatTheGoldCannotPay) {
    auto button = [](const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Button>(); };
    engine::Button* rifle = button("Rifle");
    engine::Button* shotgun = button("Shotgun");
    engine::Button* pack = button("Pack");
    engine::Button* grenade = button("Grenade");
    const AmmoShop::AmmoButtons ammoButtons = {{AmmoId::Rifle, rifle}, {AmmoId::Shotgun, shotgun}};
    const AmmoShop::AmmunitionButtons stackButtons = {{AmmunitionId::HealthPack, pack},
                                                      {AmmunitionId::Grenade, grenade}};

    // The rows run in order on the same four buttons, so each starts from what the last one left.
    // 150 still pays for a pack exactly but not for a grenade at 300; 59 is one short of the
    // shotgun's 60. At 5000 the three disabled buttons stay disabled.
    struct Case {
        int gold;
        bool rifle, shotgun, pack, grenade;
    } cases[] = {
        {1000, true, true, true, true},
        {150, true, true, true, false},
        {59, true, false, false, false},
        {5000, true, false, false, false},  // more gold enables nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        gold->Amount = c.gold;
        shop->CheckButtonsForBuy(ammoButtons, stackButtons);
        EXPECT_EQ(rifle->interactable, c.rifle);
        EXPECT_EQ(shotgun->interactable, c.shotgun);
        EXPECT_EQ(pack->interactable, c.pack);
        EXPECT_EQ(grenade->interactable, c.grenade);
    }
}

TEST_F(ShopScene, AMissingSlotStackOrGoldIsReportedAndTheAttemptStillChecked) {
    struct Case {
        const char* what;
        std::function<void(ShopScene&)> breakIt;
        std::function<void(ShopScene&)> attempt;
        const char* error;
    } cases[] = {
        {"no shotgun slot", [](ShopScene& s) { s.ammo->AmmoSlots.pop_back(); },
         [](ShopScene& s) { s.shop->BuyAmmo(AmmoId::Shotgun); }, "no Shotgun ammunition slot"},
        {"no grenade stack",
         [](ShopScene& s) {
             // The grenade stack is the first in the list, so erasing begin() removes that one and
             // leaves the health packs.
             s.inventory->Ammunition.AmunitionList.erase(s.inventory->Ammunition.AmunitionList.begin());
         },
         [](ShopScene& s) { s.shop->BuyAmmunition(AmmunitionId::Grenade); }, "no Grenade stack"},
        {"the inventory destroyed",
         [](ShopScene& s) {
             // Destroys just the component; the player object stays, and the frame in Step
             // completes the destruction.
             engine::Object::Destroy(s.inventory);
             s.Step(1);
         },
         [](ShopScene& s) { s.shop->BuyAmmunition(AmmunitionId::HealthPack); }, "no player's Inventory"},
        {"the store destroyed",
         [](ShopScene& s) {
             engine::Object::Destroy(s.ammo);
             s.Step(1);
         },
         [](ShopScene& s) { s.shop->BuyAmmo(AmmoId::Rifle); }, "no player's Ammo"},
        {"the gold replaced", [](ShopScene& s) { s.gold = std::make_shared<GoldResource>(); },
         [](ShopScene& s) { s.shop->BuyAmmo(AmmoId::Rifle); }, "no level's gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each break is lasting, so every case starts from a freshly built scene.
        Build();
        // More than any price, so a refused purchase cannot be put down to lack of gold.
        gold->Amount = 1000;
        c.breakIt(*this);
        engine::LogCapture log;
        trace.clear();
        c.attempt(*this);
        EXPECT_TRUE(log.ContainsError(c.error));
        EXPECT_EQ(trace, std::vector<std::string>{"check"});
    }
}

TEST_F(ShopScene, TheButtonCheckReportsAMissingSlotStackOrButtonAndChecksTheRest) {
    engine::Button* shotgun = engine::GameObject::Create("Shotgun")->AddComponent<engine::Button>();
    engine::Button* gone = engine::GameObject::Create("Gone")->AddComponent<engine::Button>();
    // The shotgun comes last and is the one good entry: it is reached only if the bad ones before
    // it do not end the check. The first entry has neither slot nor button, and the error expected
    // for it names the slot.
    const AmmoShop::AmmoButtons ammoButtons = {
        {AmmoId::GranadeLauncher, nullptr}, {AmmoId::Rifle, gone}, {AmmoId::Shotgun, shotgun}};
    const AmmoShop::AmmunitionButtons stackButtons = {{AmmunitionId::BidGrenade, nullptr}};
    // Destroyed after the list was filled, so the shop is handed an entry whose button has since
    // gone.
    engine::Object::Destroy(gone->gameObject());
    Frames(1);
    gold->Amount = 0;
    engine::LogCapture log;
    shop->CheckButtonsForBuy(ammoButtons, stackButtons);
    EXPECT_TRUE(log.ContainsError("no GranadeLauncher ammunition slot"));
    EXPECT_TRUE(log.ContainsError("the buy button is missing or destroyed"));
    EXPECT_TRUE(log.ContainsError("no BidGrenade stack"));
    EXPECT_FALSE(shotgun->interactable);
}

}  // namespace
