// The level canvas of the real level, layer by layer: each piece drawn in its place, every window
// and screen over what lies below it and catching its pointer, and the action bar's counts true
// after every kind of purchase at the shop.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/Inventory.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/enemies/EnemyZombie.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/player/PlayerMain.h"
#include "game/ui/ActionPanelUI.h"
#include "game/ui/AmmoShopUI.h"
#include "game/ui/AmmoUI.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/MobileControllerButtons.h"
#include "game/ui/MobileControllerView.h"
#include "game/ui/NotificationPanelUI.h"
#include "game/ui/PauseScreenUI.h"
#include "game/ui/TutorialScreen.h"
#include "game/ui/UIActive.h"
#include "game/ui/UI_ObjectiveItem.h"
#include "game/ui/WaveInfoPanelUI.h"
#include "game/ui/WaveNotification.h"
#include "game/ui/WinSreenUI.h"
#include "game/ui/WinTImerUI.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/AmmoSlot.h"
#include "tests/game/architecture/GameHarness.h"

using namespace CodeBase;
using Logic::InventoryPlayer::AmmunitionId;

namespace {

// Takes the parents into account: a view switched on under a hidden parent still counts as hidden.
bool Shown(const engine::Component* c) {
    return c->gameObject()->activeInHierarchy();
}
// The point is in the same canvas coordinates that Tap and the event system's Raycast are given
// here, so it can be passed straight to either. The component's object must carry a RectTransform,
// as the result is used without a null check.
glm::vec2 Centre(const engine::Component* c) {
    return c->GetComponent<engine::RectTransform>()->canvasRect().center();
}

// Level 1 past the curtain and the tutorial, played by fingers on the screen.
struct Level {
    // `canvas` stays null until IntoPlay fills it or a test sets it by hand, and Layer relies on
    // it.
    harness::Game game{"level-layers"};
    UI::CanvasMain* canvas = nullptr;

    // Returns void because the ASSERT macros leave the function they stand in with a plain return.
    void IntoPlay() {
        game.Launch();
        // Waits on two conditions, as the game loop can be reached while the curtain is still up.
        // The canvas is looked up only after both hold.
        ASSERT_TRUE(game.RunUntil(
            [this] {
                // A curtain that can't be found counts as lifted, the same as one that is switched
                // off.
                auto* curtain = game.Find<Infrastructure::LoadingCurtain>();
                return game.InGameLoop() && (!curtain || !curtain->gameObject()->activeSelf());
            },
            900));
        canvas = game.Find<UI::CanvasMain>();
        ASSERT_NE(canvas, nullptr);
        Tap(Centre(canvas->TutorialScreen->playBtn.get()));
        ASSERT_FALSE(Shown(canvas->TutorialScreen));
    }
    // A fixed step, so 60 frames make one second of game time however fast the test runs.
    void Frames(int n) { game.rt->RunFrames(n, 1.0f / 60.0f); }
    // Press and release each get a frame of their own and share the finger id 5, so that they read
    // as one finger going down and then up. The release has been processed when this returns, and
    // callers check the outcome at once.
    void Tap(glm::vec2 at) {
        engine::InputSystem::Current()->QueueFingerDown(5, at);
        Frames(1);
        engine::InputSystem::Current()->QueueFingerUp(5, at);
        Frames(1);
    }
    Enemy::Spawners::EnemySpawnerManager* waves() const {
        return game.Find<Infrastructure::LevelServices>()->EnemySpawnerManager;
    }
    // Gathers the targets first and deals damage afterwards, so the killing loop never walks the
    // manager's own list, which a death may change. Empty entries are skipped.
    void KillLiving() {
        std::vector<Enemy::EnemyZombie*> living;
        for (const auto& z : waves()->GetZombies())
            if (z) living.push_back(z.get());
        for (auto* z : living) z->EnemyHealth->TakeDamage(1.0e6f);
    }
    // The canvas's own child that holds `c`.
    int Layer(const engine::Component* c) const {
        // Climbs until the parent is the canvas, then gives that ancestor's place among its
        // siblings. A text two levels down inside the canvas's child number 4 yields 4, as does
        // child 4 itself. If the climb reaches a root without meeting the canvas, the result is
        // -1.
        const engine::Transform* t = c->transform();
        while (t->parent() && t->parent() != canvas->transform()) t = t->parent();
        return t->parent() ? t->GetSiblingIndex() : -1;
    }
};

TEST(LevelLayers, EachPieceDrawsInItsPlaceBottomUp) {
    Level level;
    ASSERT_TRUE(level.game.BootToGameLoop());
    // Set by hand because this test skips IntoPlay, and Layer needs the canvas to know where to
    // stop climbing.
    level.canvas = level.game.Find<UI::CanvasMain>();
    UI::CanvasMain* c = level.canvas;
    auto* marker = c->GetComponentInChildren<UI::UI_ObjectiveItem>(true);
    ASSERT_NE(marker, nullptr);
    auto* bus = level.game.Find<Logic::SurvivorBus::SurvivorBusMain>();
    ASSERT_NE(marker->target.get(), nullptr) << "the level gives the marker the bus's point";
    EXPECT_TRUE(marker->target->transform()->IsChildOf(bus->transform()));

    // Listed from the bottom up. The loop below compares only neighbours, which is enough to order
    // the whole list, so a new piece must be inserted at its drawing position.
    const struct {
        const char* name;
        const engine::Component* piece;
    } order[] = {
        {"touch surfaces", c->LookTouchScreenUI},
        {"ammunition", c->AmmoUI},
        {"player's bar", c->HealthBarUI},
        {"notifications", c->NotificationPanelUI},
        {"wave panel", c->WaveInfoPanelUI},
        {"banner", c->WaveNotificationUI},
        {"win timer", c->WinTImerUI},
        {"objective marker", marker},
        {"action bar", c->ActionPanelUI},
        {"touch buttons", c->MobileControllerButtonsUI},
        {"pause button", c->PauseScreenUI->pauseButton.get()},
        {"shop", c->AmmoShopUI},
        {"pause screen", c->PauseScreenUI},
        {"tutorial", c->TutorialScreen},
        {"win screen", c->WinSreenUI},
        {"lose screen", c->LoseScreenUI},
    };
    for (std::size_t i = 1; i < std::size(order); ++i) {
        SCOPED_TRACE(std::string(order[i - 1].name) + " under " + order[i].name);
        ASSERT_NE(order[i].piece, nullptr);
        // Equality is allowed because two neighbours may sit inside the same child of the canvas.
        EXPECT_LE(level.Layer(order[i - 1].piece), level.Layer(order[i].piece));
        // Two pieces outside the canvas would both give -1 and pass the comparison above; this
        // check rejects them.
        EXPECT_GE(level.Layer(order[i].piece), 0);
    }
    // Strict, unlike the loop: here the marker may not share a layer with either neighbour.
    EXPECT_LT(level.Layer(c->WinTImerUI), level.Layer(marker)) << "the marker over the HUD, under every window";
    EXPECT_LT(level.Layer(marker), level.Layer(c->ActionPanelUI));

    // The world's bars (shown once the bus is hit) first, then the overlay, then the level canvas.
    bus->HealthSystem->TakeDamage(50.0f, nullptr);
    // Taken after the damage, since the bus's bar comes up only once it is hit.
    const auto canvases = engine::Canvas::RootCanvasesInDrawOrder();
    // Gives a canvas's position in the drawing order, or -1 if it isn't in the list. The three
    // checks below also fail on -1: one wants exactly 0, one more than 0, and the last more than
    // the overlay's position.
    const auto at = [&](const engine::GameObject* g) {
        for (std::size_t i = 0; i < canvases.size(); ++i)
            if (canvases[i]->gameObject() == g) return static_cast<int>(i);
        return -1;
    };
    const auto* worldBar = bus->GetComponentInChildren<engine::Canvas>();
    ASSERT_NE(worldBar, nullptr);
    const int overlay = at(level.game.Find<UI::UIActive>()->gameObject());
    EXPECT_EQ(at(worldBar->gameObject()), 0);
    EXPECT_GT(overlay, 0);
    EXPECT_GT(at(c->gameObject()), overlay);
}

// The open shop covers the wave panel: a tap on START WAVE through it lands on the shop's
// backdrop, and the wave waits for the countdown or for a tap once the shop is closed.
TEST(LevelLayers, StartWaveCannotBeClickedThroughTheOpenShop) {
    Level level;
    level.IntoPlay();
    UI::CanvasMain* c = level.canvas;
    level.KillLiving();
    engine::Button* start = c->WaveInfoPanelUI->startWaveButton.get();
    ASSERT_TRUE(level.game.RunUntil([&] { return Shown(start); }, 300));
    // The baseline for both taps: unchanged after the first, one higher after the second.
    const int wave = level.waves()->GetWaveNumber();

    c->AmmoShopUI->OpenShop();
    ASSERT_TRUE(c->AmmoShopUI->GetShop()->activeSelf());
    // Kept for both taps, so that the open shop is the only difference between them.
    const glm::vec2 at = Centre(start);
    engine::Graphic* hit = engine::EventSystem::Raycast(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject(), c->AmmoShopUI->GetShop());
    level.Tap(at);
    EXPECT_EQ(level.waves()->GetWaveNumber(), wave);
    EXPECT_TRUE(Shown(start));

    level.Tap(Centre(c->AmmoShopUI->closeButton.get()));
    ASSERT_FALSE(c->AmmoShopUI->GetShop()->activeSelf());
    // The same point now starts the wave, which proves that the first tap was aimed at the button
    // and was stopped by the shop.
    level.Tap(at);
    EXPECT_EQ(level.waves()->GetWaveNumber(), wave + 1);
}

// Every window and screen takes the pointer over everything drawn before it: the shop over the
// HUD and the bars, each screen over the shop and the screens before it.
TEST(LevelLayers, EveryWindowAndScreenCatchesThePointerOverWhatLiesBelow) {
    Level level;
    level.IntoPlay();
    UI::CanvasMain* c = level.canvas;
    c->AmmoShopUI->OpenShop();
    // Two pieces of the HUD and two of the open shop, so each cover is tried against both layers
    // beneath it.
    const engine::Component* below[] = {c->PauseScreenUI->pauseButton.get(), c->ActionPanelUI->slot2Button.get(),
                                        c->AmmoShopUI->rifleAmmoBtn.get(), c->AmmoShopUI->closeButton.get()};
    const struct {
        const char* name;
        engine::GameObject* cover;
    } covers[] = {
        {"pause screen", c->PauseScreenUI->gameObject()},
        {"tutorial", c->TutorialScreen->gameObject()},
        {"win screen", c->WinSreenUI->gameObject()},
        {"lose screen", c->LoseScreenUI->gameObject()},
    };
    for (const auto& cover : covers) {
        SCOPED_TRACE(cover.name);
        // Leaves exactly one cover up. Entries are told apart by address, so both loops must take
        // them by reference.
        for (const auto& other : covers) other.cover->SetActive(&other == &cover);
        for (const engine::Component* piece : below) {
            SCOPED_TRACE(piece->gameObject()->name());
            engine::Graphic* hit = engine::EventSystem::Raycast(Centre(piece));
            ASSERT_NE(hit, nullptr);
            // Any graphic within the cover will do, as one of its own pieces may lie at that
            // point.
            EXPECT_TRUE(hit->transform()->IsChildOf(cover.cover->transform()));
        }
    }
    for (const auto& cover : covers) cover.cover->SetActive(false);
    // The shop is still open here. Its own buttons are left out because they lie on the backdrop
    // and would be hit themselves.
    for (const engine::Component* piece : {c->PauseScreenUI->pauseButton.get(), c->ActionPanelUI->slot2Button.get()})
        EXPECT_EQ(engine::EventSystem::Raycast(Centre(piece))->gameObject(), c->AmmoShopUI->GetShop())
            << piece->gameObject()->name();
}

// Each purchase at the shop shows on its own cell only; every other cell keeps what its slot's gun
// or the inventory holds. The slots hold the rifle, the shotgun and the launcher.
TEST(LevelLayers, AfterEachPurchaseEveryCellOfTheBarCountsItsOwn) {
    Level level;
    level.IntoPlay();
    UI::CanvasMain* c = level.canvas;
    UI::ActionPanelUI* bar = c->ActionPanelUI;
    auto* player = level.game.Find<Player::PlayerMain>();
    Weapons::Ammo* ammo = player->GetAmmo();
    auto& inventory = player->GetInventory()->Ammunition;
    level.game.Find<Infrastructure::LevelServices>()->ResourcesService->IncreaseResource(
        Logic::ResourcesLoot::ResourcesId::Gold, 100000);
    c->AmmoShopUI->OpenShop();

    // Reads the texts afresh on each call. The positions are what `cell` refers to below: rifle
    // rounds use 0, the first slot, although the member there is called pistolText. No purchase
    // touches position 2, the launcher's, so it must never change.
    const auto cells = [&] {
        return std::array<std::string, 5>{bar->pistolText->text, bar->rifleText->text, bar->shotGunText->text,
                                          bar->grenadeText->text, bar->healthPackText->text};
    };
    const struct {
        const char* what;
        engine::Button* buy;
        std::size_t cell;
        int added;
    } buys[] = {
        {"rifle rounds", c->AmmoShopUI->rifleAmmoBtn.get(), 0, ammo->GetAmmoSlot(Weapons::AmmoId::Rifle)->AddPerBuy()},
        {"shotgun shells", c->AmmoShopUI->shotgunAmmoBtn.get(), 1,
         ammo->GetAmmoSlot(Weapons::AmmoId::Shotgun)->AddPerBuy()},
        {"a grenade", c->AmmoShopUI->grenadeBtn.get(), 3,
         inventory.AmmunitionDictionary.at(AmmunitionId::Grenade)->AddPerBuy()},
        {"a health pack", c->AmmoShopUI->healthPackBtn.get(), 4,
         inventory.AmmunitionDictionary.at(AmmunitionId::HealthPack)->AddPerBuy()},
    };
    for (const auto& b : buys) {
        SCOPED_TRACE(b.what);
        // With nothing added, the expected texts would equal the old ones and a purchase that did
        // nothing would pass.
        ASSERT_GT(b.added, 0);
        auto expected = cells();
        // If the cell reads "30" and a purchase adds 10, "40" is expected. The text must be a bare
        // number, as std::stoi throws when it finds no digits.
        expected[b.cell] = std::to_string(std::stoi(expected[b.cell]) + b.added);
        level.Tap(Centre(b.buy));
        // Compares all five cells, so a count that leaks into another cell fails too. Purchases
        // add up, and each pass starts from what the bar shows then.
        EXPECT_EQ(cells(), expected);
    }
}

}  // namespace
