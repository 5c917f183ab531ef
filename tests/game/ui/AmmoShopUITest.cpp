/*
 * Opens, uses and closes the ammunition shop's window by simulated touches and checks what it
 * shows, sells and reports. The rig builds the player's stores, the canvas, the shop and the
 * audio, constructs them in a fixed order and then runs the view's two phases. A test then raises
 * the shop's show-button event or calls the view itself, taps buttons, and reads back the widgets,
 * the ammunition and the gold. Touches are queued and need a frame to be handled, so state is read
 * only after a tap has run its frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/ContentPaths.h"
#include "content/templates/Templates.h"
#include "content/ui/ActionBar.h"
#include "content/ui/Shop.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/IStaticDataService.h"
#include "game/architecture/InputService.h"
#include "game/defence/AmmoShop.h"
#include "game/defence/GoldResource.h"
#include "game/defence/Inventory.h"
#include "game/ui/ActionPanelUI.h"
#include "game/ui/AmmoShopUI.h"
#include "game/weapons/Ammo.h"

using CodeBase::Logic::AmmoShop_::AmmoShop;
using CodeBase::Logic::AmmoShop_::AmmoShopUI;
using CodeBase::Logic::InventoryPlayer::AmmunitionId;
using CodeBase::Logic::InventoryPlayer::Grenade;
using CodeBase::Logic::InventoryPlayer::HealthPack;
using CodeBase::Logic::InventoryPlayer::Inventory;
using CodeBase::Logic::ResourcesLoot::GoldResource;
using CodeBase::Weapons::Ammo;
using CodeBase::Weapons::AmmoId;
using CodeBase::Weapons::AmmoSlot;

namespace {

// A fixed step keeps timings repeatable: 30 frames are half a second, 120 are two seconds.
constexpr float kDt = 1.0f / 60.0f;

// Static data with only the shop's price list.
class Prices : public CodeBase::Infrastructure::IStaticDataService {
public:
    Prices() {
        // Each entry is a kind, its price in gold and the amount sold: the first sells 30 rifle
        // rounds for 50.
        global.BuyAmmunitionInfoList = {{AmmunitionId::Rifle, 50, 30},
                                        {AmmunitionId::Shotgun, 60, 8},
                                        {AmmunitionId::HealthPack, 150, 1},
                                        {AmmunitionId::Grenade, 300, 1}};
        // The list is filled in code, so the step that follows deserialization is run by hand.
        // Whoever edits the list later must run it again, as the missing-price case does.
        global.OnAfterDeserialize();
    }
    void Load() override {}
    const CodeBase::Logic::ResourcesLoot::ResourcesStaticData* ForResource(
        CodeBase::Logic::ResourcesLoot::ResourcesId) const override {
        return nullptr;
    }
    const CodeBase::StaticData::LevelStaticData* ForLevel(const std::string&) const override { return nullptr; }
    // Hands out the address of the member, so edits to `global` reach those who hold the pointer,
    // and the pointer lasts only as long as this object.
    const CodeBase::StaticData::GameGlobalData* ForGameGlobalData() const override { return &global; }
    const CodeBase::Weapons::WeaponStaticData* ForWeapon(CodeBase::Weapons::WeaponEnum) const override {
        return nullptr;
    }
    // The interface returns a reference, so a real dictionary has to stand behind it even though
    // it stays empty.
    EnemyDictionary& ForEnemyDictionary() override { return zombies; }

    CodeBase::StaticData::GameGlobalData global;
    EnemyDictionary zombies;
};

// The shop window of the game's content on a 1280x720 canvas, wired to a shop, a player's stores,
// gold and the game's audio as the canvas and the bus wire them, and pressed by touches through
// the engine's pointer events.
struct ShopWindowRig {
    // Members are initialised in the order declared: the runtime has to exist before the UI system
    // is installed in it, and both come before the current input system is looked up.
    engine::Runtime rt;
    engine::UISystem& ui = engine::UISystem::Install(rt);
    engine::InputSystem& in = *engine::InputSystem::Current();
    Prices prices;
    CodeBase::Infrastructure::InputService inputService;
    // The rig holds the owning pointer while the shop receives a plain one from `gold.get()`, so
    // the gold must be kept here for as long as the shop is used.
    std::shared_ptr<GoldResource> gold = std::make_shared<GoldResource>();
    // The plain pointers from here on are filled in by the constructor body and point at
    // components that belong to their game objects, not to the rig.
    CodeBase::Infrastructure::AudioService* audio = nullptr;
    Ammo* ammo = nullptr;
    Inventory* inventory = nullptr;
    AmmoShop* shop = nullptr;
    AmmoShopUI* view = nullptr;
    CodeBase::UI::ActionPanelUI* bar = nullptr;

    explicit ShopWindowRig(const std::function<void(ShopWindowRig&)>& edit = {}) {
        // Static state outlives a single test, so it is cleared before building and again in the
        // destructor.
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Screen::SetSize(1280, 720);
        // The resource root and the startup templates have to be in place before the audio object
        // is instantiated from its content path.
        engine::Resources::SetRoot(SB_ASSET_DIR);
        content::RegisterStartupTemplates();
        audio = engine::Object::Instantiate(engine::Template(content::ContentPaths::Audio))
                    ->GetComponent<CodeBase::Infrastructure::AudioService>();

        auto* player = engine::GameObject::Create("Player");
        ammo = player->AddComponent<Ammo>();
        // The last two numbers are the magazine and the reserve. Purchases go to the reserve, so a
        // 30-round rifle purchase takes it from 90 to 120.
        ammo->AmmoSlots = {AmmoSlot(AmmoId::Rifle, AmmunitionId::Rifle, 30, 90),
                           AmmoSlot(AmmoId::Shotgun, AmmunitionId::Shotgun, 8, 24)};
        inventory = player->AddComponent<Inventory>();
        inventory->Ammunition.Grenades = {Grenade(AmmunitionId::Grenade, 2)};
        inventory->Ammunition.HealthPacks = {HealthPack(AmmunitionId::HealthPack, 3)};

        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        bar = content::ui::AddActionBar(canvas);
        view = content::ui::AddShop(canvas);
        shop = engine::GameObject::Create("AmmoShop")->AddComponent<AmmoShop>();
        // The edit runs when every object exists but nothing is constructed yet, so the wiring
        // below meets the changed setup just as it would meet a badly built scene.
        if (edit) edit(*this);

        // The level's order: the player, the canvas, the bus; then the phases.
        ammo->Construct(&prices);
        inventory->Construct(&prices);
        view->Construct(audio, &prices, shop, bar);
        shop->Construct(inventory, ammo, gold.get(), &inputService, &prices);
        // The view has to subscribe before a test raises the shop's event, or the raise would go
        // unheard.
        view->InitNSubscribes();
        view->StartOnLoaded();
    }
    // The body runs before the members are destroyed, so the runtime is still there while the
    // global state is put back.
    ~ShopWindowRig() {
        engine::Screen::Reset();
        engine::Resources::ResetRoot();
        CodeBase::Infrastructure::GameStatics::Reset();
    }

    void Frames(int n) { rt.RunFrames(n, kDt); }
    // A finger down and up on the button's centre, a frame each.
    void Tap(engine::Button* button) {
        // The canvas and the screen are both 1280x720, so the centre of the canvas rectangle can
        // be used directly as a touch position.
        const glm::vec2 at = button->GetComponent<engine::RectTransform>()->canvasRect().center();
        // Down and up carry the same finger number so that they make one press, and each gets its
        // own frame.
        in.QueueFingerDown(1, at);
        Frames(1);
        in.QueueFingerUp(1, at);
        Frames(1);
    }
    // The shop sounds that `what` starts, once the earlier ones have died away.
    int Sounds(const std::function<void()>& what) {
        // The result is a difference of voice counts, so an old voice ending during `what` would
        // hide a new one. The half second lets earlier sounds finish first.
        Frames(30);
        const int before = audio->_soundASource->voiceCount();
        what();
        return audio->_soundASource->voiceCount() - before;
    }
    // Asks for the state in the hierarchy, so a window under an inactive parent counts as hidden
    // too.
    bool WindowShown() const { return view->GetShop()->activeInHierarchy(); }
    bool ButtonShown() const { return view->GetShopButton()->gameObject()->activeInHierarchy(); }
    // The row is not range-checked; a test confirms the number of rows before looping over them.
    std::string Cost(int row) const { return view->ShopUiInfoList[row].CostText.get()->text; }
    std::string Amount(int row) const { return view->ShopUiInfoList[row].AmountText.get()->text; }
    // The order is rifle, shotgun, health pack, grenade, the same as the price list, so the flags
    // line up with the prices 50, 60, 150 and 300.
    std::vector<bool> Enabled() const {
        return {view->rifleAmmoBtn.get()->interactable, view->shotgunAmmoBtn.get()->interactable,
                view->healthPackBtn.get()->interactable, view->grenadeBtn.get()->interactable};
    }
};

TEST(AmmoShopUI, TheWindowStartsHiddenWithEveryRowPricedFromThePriceList) {
    ShopWindowRig rig;
    EXPECT_FALSE(rig.WindowShown());
    EXPECT_FALSE(rig.ButtonShown());
    // An assertion rather than an expectation, because the loop below indexes four rows.
    ASSERT_EQ(rig.view->ShopUiInfoList.size(), 4u);
    const char* costs[] = {"50", "60", "150", "300"};
    const char* amounts[] = {"x30", "x8", "x1", "x1"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(rig.Cost(row), costs[row]) << row;
        EXPECT_EQ(rig.Amount(row), amounts[row]) << row;
    }
    // Each row's buy button is the one of its kind, bearing the name the shop reads.
    EXPECT_EQ(rig.view->ShopUiInfoList[0].Button.get(), rig.view->rifleAmmoBtn.get());
    EXPECT_EQ(rig.view->ShopUiInfoList[3].Button.get(), rig.view->grenadeBtn.get());
}

// Away, at the bus, shopping, and back: the window stays open until its close button, whoever
// comes and goes through the zone meanwhile.
TEST(AmmoShopUI, TheZoneShowsTheButtonAndOnlyTheCloseButtonClosesTheWindow) {
    ShopWindowRig rig;
    // Raising the event by hand stands in for the player entering the zone, so no movement or
    // collision is needed.
    rig.shop->OnShowButton.Raise(true);
    EXPECT_TRUE(rig.ButtonShown());
    EXPECT_FALSE(rig.WindowShown());
    rig.shop->OnShowButton.Raise(false);
    EXPECT_FALSE(rig.ButtonShown());
    rig.shop->OnShowButton.Raise(true);

    // Opening starts exactly one sound, and swaps the button for the window.
    EXPECT_EQ(rig.Sounds([&] { rig.Tap(rig.view->GetShopButton()); }), 1);
    EXPECT_TRUE(rig.WindowShown());
    EXPECT_FALSE(rig.ButtonShown());

    rig.shop->OnShowButton.Raise(false);  // walked off while shopping
    // Two seconds pass to show that leaving does not close the window after a delay either.
    rig.Frames(120);
    EXPECT_TRUE(rig.WindowShown());
    rig.shop->OnShowButton.Raise(true);  // and back: the button beside the open window
    EXPECT_TRUE(rig.ButtonShown());
    EXPECT_TRUE(rig.WindowShown());
    rig.shop->OnShowButton.Raise(false);

    EXPECT_EQ(rig.Sounds([&] { rig.Tap(rig.view->closeButton.get()); }), 1);
    EXPECT_FALSE(rig.WindowShown());
    EXPECT_TRUE(rig.ButtonShown()) << "closing shows the button even away from the bus";
    // The button left over from closing goes away with the next report that the player is outside.
    rig.shop->OnShowButton.Raise(false);
    EXPECT_FALSE(rig.ButtonShown());
}

TEST(AmmoShopUI, BuyButtonsTheGoldCannotPayAreOffWhileShoppingAndAllOnAfterClosing) {
    ShopWindowRig rig;
    // Set before the window opens, since opening is when the prices are compared: 160 pays for 50,
    // 60 and 150 but not 300.
    rig.gold->Amount = 160;
    rig.shop->OnShowButton.Raise(true);
    rig.Tap(rig.view->GetShopButton());
    EXPECT_EQ(rig.Enabled(), (std::vector<bool>{true, true, true, false}));

    // A purchase through the window: the rounds, the gold, one sound from the row, and the
    // buttons checked against what is left.
    EXPECT_EQ(rig.Sounds([&] { rig.Tap(rig.view->rifleAmmoBtn.get()); }), 1);
    // 90 + 30 = 120 rounds and 160 - 50 = 110 gold, which no longer covers the health pack at 150.
    EXPECT_EQ(rig.ammo->GetAmmo(AmmoId::Rifle), 120);
    EXPECT_EQ(rig.gold->Amount, 110);
    EXPECT_EQ(rig.Enabled(), (std::vector<bool>{true, true, false, false}));
    rig.Tap(rig.view->shotgunAmmoBtn.get());
    // 24 + 8 = 32 rounds and 110 - 60 = 50 gold. The rifle rounds cost exactly 50 and stay on, so
    // an equal amount is enough.
    EXPECT_EQ(rig.ammo->GetAmmo(AmmoId::Shotgun), 32);
    EXPECT_EQ(rig.gold->Amount, 50);
    EXPECT_EQ(rig.Enabled(), (std::vector<bool>{true, false, false, false}));

    // Gold gained while shopping enables nothing until the window is closed and opened again.
    rig.gold->Increase(1000);
    // This leaves 50 + 1000 - 50 = 1000 gold, enough for every row, yet the three buttons that
    // were off stay off: a purchase can only turn buttons off.
    rig.Tap(rig.view->rifleAmmoBtn.get());
    EXPECT_EQ(rig.Enabled(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(rig.WindowShown());

    rig.Tap(rig.view->closeButton.get());
    EXPECT_EQ(rig.Enabled(), (std::vector<bool>{true, true, true, true}));
    // Reopening compares afresh: 100 pays for 50 and 60 but not for 150.
    rig.gold->Amount = 100;
    rig.Tap(rig.view->GetShopButton());
    EXPECT_EQ(rig.Enabled(), (std::vector<bool>{true, true, false, false}));
}

// While shopping the action bar takes no presses: its buttons are off and its named buttons
// report nothing; closing turns them all on again.
TEST(AmmoShopUI, TheActionBarIsOffWhileShopping) {
    ShopWindowRig rig;
    const auto barButtons = rig.bar->GetComponentsInChildren<engine::Button>();
    const auto barNamed = rig.bar->GetComponentsInChildren<engine::OnScreenButton>();
    // With no buttons the loop in `barOn` would pass for either state, so an empty bar has to fail
    // here.
    ASSERT_FALSE(barButtons.empty());
    ASSERT_EQ(barNamed.size(), 2u);
    // True only if all the buttons share the asked state. A mixture fails for both values, so
    // `barOn(false)` says more than `!barOn(true)`.
    auto barOn = [&](bool on) {
        for (auto* b : barButtons)
            if (b->interactable != on) return false;
        for (auto* b : barNamed)
            if (b->enabled() != on) return false;
        return true;
    };
    rig.view->ShowShopButton(true);
    EXPECT_TRUE(barOn(true));
    rig.Tap(rig.view->GetShopButton());
    EXPECT_TRUE(barOn(false));
    // The shop's own buy buttons stay usable.
    rig.gold->Amount = 100;
    rig.Tap(rig.view->rifleAmmoBtn.get());
    EXPECT_EQ(rig.gold->Amount, 50);
    rig.Tap(rig.view->closeButton.get());
    EXPECT_TRUE(barOn(true));
}

TEST(AmmoShopUI, AMissingPriceRepeatedRowMissingStackOrDestroyedButtonIsReported) {
    // Each case pairs one fault, applied through the rig's edit step, with a part of the error
    // expected in the log.
    struct Case {
        const char* what;
        std::function<void(ShopWindowRig&)> edit;
        const char* error;
    } cases[] = {
        {"no grenade price",
         [](ShopWindowRig& r) {
             r.prices.global.BuyAmmunitionInfoList.pop_back();
             r.prices.global.OnAfterDeserialize();
         },
         "the price list has no entry for Grenade"},
        {"a repeated row", [](ShopWindowRig& r) { r.view->ShopUiInfoList.push_back(r.view->ShopUiInfoList[0]); },
         "a second row of kind Rifle is skipped"},
        {"no grenade stack", [](ShopWindowRig& r) { r.inventory->Ammunition.Grenades.clear(); }, "no Grenade stack"},
        {"no shotgun slot", [](ShopWindowRig& r) { r.ammo->AmmoSlots.pop_back(); }, "no Shotgun ammunition slot"},
        {"the shotgun button destroyed",
         [](ShopWindowRig& r) {
             engine::Object::Destroy(r.view->shotgunAmmoBtn.get()->gameObject());
             // The frame lets the destruction take effect, so the button is already gone when the
             // view is constructed.
             r.Frames(1);
         },
         "missing or destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the rig so that errors logged while the rig wires itself are captured as
        // well.
        engine::LogCapture log;
        ShopWindowRig rig(c.edit);
        // Enough for any row, so a lack of gold cannot be what stops a purchase.
        rig.gold->Amount = 1000;
        rig.shop->OnShowButton.Raise(true);
        rig.Tap(rig.view->GetShopButton());
        EXPECT_TRUE(rig.WindowShown());
        // The rest of the shop still works.
        rig.Tap(rig.view->rifleAmmoBtn.get());
        EXPECT_EQ(rig.ammo->GetAmmo(AmmoId::Rifle), 120);
        EXPECT_TRUE(log.ContainsError(c.error)) << c.error;
    }
}

TEST(AmmoShopUI, AShopGoneBeforeTheViewLeavesItWorkingWithoutIt) {
    ShopWindowRig rig;
    engine::LogCapture log;
    engine::Object::Destroy(rig.shop->gameObject());
    rig.Frames(1);
    // The shop's event went with the shop, so the view is told directly to show its button.
    rig.view->ShowShopButton(true);
    rig.Tap(rig.view->GetShopButton());
    EXPECT_TRUE(rig.WindowShown());
    rig.Tap(rig.view->closeButton.get());
    EXPECT_FALSE(rig.WindowShown());
    EXPECT_TRUE(log.ContainsError("the bus's AmmoShop is missing or destroyed"));
}

}  // namespace
