// The level canvas and the overlay as the real levels carry them: the "UI/Canvas" template the
// factory makes, every view wired at load, and restart and next level through the state machine.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/templates/Templates.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/architecture/AssetProvider.h"
#include "game/architecture/GameFactory.h"
#include "game/architecture/LevelServices.h"
#include "game/architecture/LoadLevelState.h"
#include "game/architecture/StaticDataService.h"
#include "game/defence/GoldResource.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/enemies/EnemyZombie.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMain.h"
#include "game/ui/ActionPanelUI.h"
#include "game/ui/AmmoShopUI.h"
#include "game/ui/AmmoUI.h"
#include "game/ui/BusActiveHPBarUI.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/DamageIndicatorUI.h"
#include "game/ui/DynamicReticle.h"
#include "game/ui/GoldSystemUI.h"
#include "game/ui/HPBarUI.h"
#include "game/ui/HealUI.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/MobileControllerButtons.h"
#include "game/ui/MobileControllerView.h"
#include "game/ui/NotificationPanel.h"
#include "game/ui/NotificationPanelUI.h"
#include "game/ui/PauseScreenUI.h"
#include "game/ui/SparePartsUI.h"
#include "game/ui/TutorialScreen.h"
#include "game/ui/UIActive.h"
#include "game/ui/UIVirtualButton.h"
#include "game/ui/WaveInfoPanelUI.h"
#include "game/ui/WaveNotification.h"
#include "game/ui/WinSreenUI.h"
#include "game/ui/WinTImerUI.h"
#include "tests/game/architecture/GameHarness.h"

using namespace CodeBase;
using Infrastructure::LoadLevelState;

namespace {

using Views = std::vector<std::pair<const char*, const engine::Component*>>;

// The canvas's references the Parts construct or read, by field name.
Views CanvasViews(const UI::CanvasMain* c) {
    // Each entry converts its field to a plain component pointer, which needs the view's full
    // class, hence the long include list. The pointers are read at the call, so a list taken
    // before a level reload must not be used after it.
    return {{"MobileControllerView", c->MobileControllerView},
            {"WinSreenUI", c->WinSreenUI},
            {"LoseScreenUI", c->LoseScreenUI},
            {"WaveNotificationUI", c->WaveNotificationUI},
            {"MobileControllerButtonsUI", c->MobileControllerButtonsUI},
            {"HealthBarUI", c->HealthBarUI},
            {"WaveInfoPanelUI", c->WaveInfoPanelUI},
            {"GoldSystemUI", c->GoldSystemUI},
            {"AmmoUI", c->AmmoUI},
            {"NotificationPanelUI", c->NotificationPanelUI},
            {"ActionPanelUI", c->ActionPanelUI},
            {"SparePartsUI", c->SparePartsUI},
            {"LookTouchScreenUI", c->LookTouchScreenUI},
            {"WinTImerUI", c->WinTImerUI},
            {"AmmoShopUI", c->AmmoShopUI},
            {"PauseScreenUI", c->PauseScreenUI},
            {"TutorialScreen", c->TutorialScreen}};
}

// Kept apart from the canvas list because the overlay is its own root: ExpectAllUnder checks these
// four against the overlay's object, not the canvas's.
Views OverlayViews(const UI::UIActive* o) {
    return {{"DamageIndicatorUI", o->DamageIndicatorUI},
            {"HealUI", o->HealUI},
            {"BusActiveHpBarUI", o->BusActiveHpBarUI},
            {"DynamicReticle", o->DynamicReticle}};
}

// Checks that each view is set and sits under the given root, with the field name traced so that a
// failure tells which reference it was.
void ExpectAllUnder(const Views& views, const engine::GameObject* root) {
    for (const auto& [name, view] : views) {
        SCOPED_TRACE(name);
        // A null view ends only this helper, because ASSERT returns from the function it stands
        // in. The views after it go unchecked and the calling test carries on.
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->transform()->IsChildOf(root->transform()));
    }
}

// Reads the view's own active flag and ignores its parents, so a view switched on under a hidden
// parent still counts as shown. The view must not be null.
bool Shown(const engine::Component* view) {
    return view->gameObject()->activeSelf();
}

// The real game, past the curtain and the tutorial, played by taps and keys.
struct RealLevel {
    // Constructing a RealLevel only sets up the harness. A test then either calls BootToGameLoop,
    // which leaves the tutorial up, or Launch followed by IntoPlay, which dismisses it.
    harness::Game game;

    explicit RealLevel(const std::string& name) : game(name) {}

    // These lookups search again at each call, so after a reload they give the new level's
    // objects. A pointer kept from an earlier call does not follow.
    UI::CanvasMain* canvas() const { return game.Find<UI::CanvasMain>(); }
    Infrastructure::LevelServices* hub() const { return game.Find<Infrastructure::LevelServices>(); }
    // Goes through hub() without a null check, so it may be called only while a level is loaded;
    // KillLiving has the same need.
    Enemy::Spawners::EnemySpawnerManager* waves() const { return hub()->EnemySpawnerManager; }
    Player::PlayerMain* player() const { return game.Find<Player::PlayerMain>(); }

    void Frames(int n) { game.rt->RunFrames(n, 1.0f / 60.0f); }
    bool CurtainUp() const {
        // A curtain that cannot be found counts as gone, so waiting on this alone could end before
        // the game has made one. IntoPlay therefore asks for the game loop as well.
        auto* curtain = game.Find<Infrastructure::LoadingCurtain>();
        return curtain && curtain->gameObject()->activeSelf();
    }
    // A finger down and up on the middle of the button, a frame each.
    void Tap(const engine::Button* button) {
        // The tap goes through the input system at a screen position instead of calling the
        // button, so it also proves that the button can be reached there. The position is taken
        // before the first frame and reused for the release.
        const glm::vec2 at = button->GetComponent<engine::RectTransform>()->canvasRect().center();
        engine::InputSystem::Current()->QueueFingerDown(7, at);
        Frames(1);
        // The same finger id as the press, so that both belong to one touch. The frame run in
        // between lets the press be handled before the release arrives.
        engine::InputSystem::Current()->QueueFingerUp(7, at);
        Frames(1);
    }
    // Into the level with the tutorial dismissed by its play button.
    void IntoPlay() {
        // The game loop can already be running while the curtain still fades, and until the
        // curtain has gone the tutorial's play button does nothing. Both conditions are needed
        // before the tap below.
        ASSERT_TRUE(game.RunUntil([this] { return game.InGameLoop() && !CurtainUp(); }, 900));
        ASSERT_TRUE(Shown(canvas()->TutorialScreen));
        Tap(canvas()->TutorialScreen->playBtn.get());
        ASSERT_FALSE(Shown(canvas()->TutorialScreen));
        ASSERT_EQ(engine::Time::timeScale, 1.0f);
    }
    bool UntilLevel(const std::string& scene) {
        // The scene name alone cannot show that a restart has finished, since "Level 1" is already
        // the active name before it. The game loop check holds the wait through the load, and the
        // canvas check makes sure that the new canvas can be found.
        return game.RunUntil(
            [&] { return game.InGameLoop() && engine::SceneManager::activeSceneName() == scene && canvas(); }, 900);
    }
    void KillLiving() {
        // The living zombies are gathered first and damaged afterwards, so a death that changes
        // the manager's list cannot disturb a loop over it. Empty entries are skipped.
        std::vector<Enemy::EnemyZombie*> living;
        for (const auto& z : waves()->GetZombies())
            if (z) living.push_back(z.get());
        for (auto* z : living) z->EnemyHealth->TakeDamage(1.0e6f);
    }
};

}  // namespace

// Makes the canvas through a hand-built factory without booting to a level, so what is checked is
// the template alone, before any level load has touched it. The services are declared in the order
// they point to one another, so each outlives its user.
TEST(CanvasTemplate, TheFactoryMakesTheLevelCanvasWithEveryViewUnderIt) {
    harness::Game game("canvas-template");
    Infrastructure::StaticDataService staticData;
    staticData.Load();
    Infrastructure::AssetProvider assets(&staticData);
    Infrastructure::GameFactory factory(&assets);

    engine::GameObject* made = factory.CreateCanvas();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Canvas");
    auto* canvas = made->GetComponent<UI::CanvasMain>();
    ASSERT_NE(canvas, nullptr);
    ExpectAllUnder(CanvasViews(canvas), made);
    EXPECT_EQ(canvas->constructCount(), 0) << "made, not constructed";
    // The field is the main look area; the fire button is a second one.
    EXPECT_EQ(canvas->LookTouchScreenUI, canvas->MobileControllerView->GetLookTouchScreenUI());
    EXPECT_EQ(made->GetComponentsInChildren<Player::LookTouchScreenUI>().size(), 2u);
}

// What each view shows after the phases tells that its construct step got its collaborators.
TEST(LevelCanvas, LevelOneLoadsWithEveryViewOfTheCanvasAndTheOverlayWired) {
    RealLevel level("level-canvas");
    ASSERT_TRUE(level.game.BootToGameLoop());
    UI::CanvasMain* canvas = level.canvas();
    ASSERT_NE(canvas, nullptr);
    ExpectAllUnder(CanvasViews(canvas), canvas->gameObject());
    auto* overlay = level.game.Find<UI::UIActive>();
    ASSERT_NE(overlay, nullptr);
    ExpectAllUnder(OverlayViews(overlay), overlay->gameObject());
    // The load constructs the canvas exactly once. The count is 0 on a canvas fresh from the
    // factory, and a second construct step would make it 2.
    EXPECT_EQ(canvas->constructCount(), 1);

    // Screens: hidden by their own steps, the tutorial up.
    EXPECT_FALSE(Shown(canvas->LoseScreenUI));
    EXPECT_FALSE(Shown(canvas->WinSreenUI));
    EXPECT_FALSE(Shown(canvas->WinTImerUI));
    EXPECT_FALSE(Shown(canvas->PauseScreenUI));
    EXPECT_TRUE(Shown(canvas->TutorialScreen));
    EXPECT_TRUE(Shown(canvas->WaveNotificationUI));

    // The wave HUD follows the level's wave manager: three zombies in the first wave.
    EXPECT_EQ(canvas->WaveInfoPanelUI->waveNumberText->text, "Wave: 1");
    EXPECT_EQ(canvas->WaveInfoPanelUI->enemyAmountText->text, "Enemies left: 3");
    EXPECT_EQ(canvas->WaveNotificationUI->levelText->text, "Level 1");
    EXPECT_EQ(canvas->WaveNotificationUI->waveText->text, "Wave: 1");

    // Counters and bars follow the player and the wallet.
    Player::PlayerMain* player = level.player();
    auto* wallet = level.hub()->ResourcesService;
    // 30 rounds in the magazine and 90 in reserve; the action bar further down shows their sum, 30
    // + 90 = 120.
    EXPECT_EQ(canvas->AmmoUI->ammoText->text, "30 / 90");
    EXPECT_EQ(canvas->GoldSystemUI->goldText->text, std::to_string(wallet->GetGoldResource()->Amount));
    // A quarter of the maximum is taken from full health, so the bar must read 1 - 0.25 = 0.75. No
    // frame runs between the damage and the check: the bar has to follow within the call itself,
    // and so does the gold label below.
    player->playerHealth->TakeDamage(player->playerHealth->maxHealth * 0.25f, nullptr);
    EXPECT_FLOAT_EQ(canvas->HealthBarUI->healthSlider->value(), 0.75f);
    wallet->IncreaseResource(Logic::ResourcesLoot::ResourcesId::Gold, 15);
    EXPECT_EQ(canvas->GoldSystemUI->goldText->text, std::to_string(wallet->GetGoldResource()->Amount));
    // The rows are siblings of their template. After one pickup there are two children, the
    // template at index 0 and the new row at index 1, and the count is asserted before index 1 is
    // read.
    engine::Transform* rows = canvas->NotificationPanelUI->notificationTemplate->transform()->parent();
    ASSERT_EQ(rows->childCount(), 2);
    auto* row = rows->GetChild(1)->gameObject()->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(row->text, "Gold Pickuped: 15");
    EXPECT_EQ(row->color, level.hub()->NotificationPanel->goldNotificationColor);
    EXPECT_GT(row->color.a, 0.5f) << "the level sets the panel's colours";

    // The action bar counts the slots' rounds and the inventory; the shop is away from the bus.
    EXPECT_EQ(canvas->ActionPanelUI->pistolText->text, "120") << "the rifle's reserve and magazine";
    EXPECT_FALSE(canvas->AmmoShopUI->GetShop()->activeSelf());
    EXPECT_FALSE(canvas->AmmoShopUI->GetShopButton()->gameObject()->activeSelf());

    // The touch buttons reach the player's flags, once the tutorial (under which no control acts)
    // is away.
    canvas->TutorialScreen->StartGame();
    level.Frames(1);
    auto* jump = canvas->MobileControllerButtonsUI->jumpButton->GetComponent<UI::UIVirtualButton>();
    // The handlers are called directly with an empty event, so this covers the path from button to
    // player flag and not the hit testing, which Tap covers elsewhere.
    engine::PointerEventData press;
    jump->OnPointerDown(press);
    EXPECT_TRUE(player->playerInputSystem->GetJump());
    jump->OnPointerUp(press);
    EXPECT_FALSE(player->playerInputSystem->GetJump());

    // The overlay: the bus's bar hidden at full health, shown once the bus is hit, like the bar
    // over the bus in the world.
    auto* bus = level.game.Find<Logic::SurvivorBus::SurvivorBusMain>();
    EXPECT_FALSE(Shown(overlay->BusActiveHpBarUI->HpSlider));
    bus->HealthSystem->TakeDamage(50.0f, nullptr);
    EXPECT_TRUE(Shown(overlay->BusActiveHpBarUI->HpSlider));
    auto* worldBar = bus->GetComponentInChildren<UI::HPBarUI>();
    ASSERT_NE(worldBar, nullptr);
    // The expected value uses the bus's own maximum, so it holds for any maximum above 50: with
    // 200 it would be 1 - 50 / 200 = 0.75.
    EXPECT_FLOAT_EQ(worldBar->Slider->value(), 1.0f - 50.0f / bus->HealthSystem->maxHealth);
}

TEST(LevelCanvas, RestartOnTheLoseScreenLoadsLevelOneAgainRunning) {
    RealLevel level("level-restart");
    level.game.Launch();
    level.IntoPlay();
    // A Ref turns false once its object is destroyed, which is what the check after the reload
    // relies on. A plain pointer would dangle there.
    engine::Ref<UI::CanvasMain> oldCanvas = level.canvas();
    level.player()->playerHealth->TakeDamage(1.0e6f, nullptr);
    ASSERT_TRUE(Shown(level.canvas()->LoseScreenUI));
    ASSERT_EQ(engine::Time::timeScale, 0.0f);

    level.Tap(level.canvas()->LoseScreenUI->restartButton.get());
    // The two frames of the tap are enough to enter the load state but not to finish the load, so
    // time is seen to resume before the new level is there.
    EXPECT_TRUE(level.game.machine()->IsActive<LoadLevelState>());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    ASSERT_TRUE(level.UntilLevel("Level 1"));
    EXPECT_FALSE(oldCanvas) << "the old canvas went with the old level";
    UI::CanvasMain* canvas = level.canvas();
    // The count belongs to the new canvas and starts afresh, so 1 means that the reload
    // constructed it once.
    EXPECT_EQ(canvas->constructCount(), 1);
    EXPECT_FALSE(Shown(canvas->LoseScreenUI));
    EXPECT_TRUE(Shown(canvas->TutorialScreen));
    EXPECT_EQ(canvas->WaveInfoPanelUI->waveNumberText->text, "Wave: 1");
    EXPECT_EQ(canvas->AmmoUI->ammoText->text, "30 / 90");
}

// All six waves of the level's table cleared, the start button taken at each countdown.
TEST(LevelCanvas, TheWinScreenOfLevelOneLeadsToLevelTwo) {
    RealLevel level("level-win");
    level.game.Launch();
    level.IntoPlay();
    UI::CanvasMain* canvas = level.canvas();
    int starts = 0;
    const bool won = level.game.RunUntil(
        [&] {
            // Tested before anything else, so that no kill or tap follows once the win screen is
            // up.
            if (Shown(canvas->WinSreenUI)) return true;
            level.KillLiving();
            // Unlike Shown, this takes the parents into account, so the button is tapped only when
            // it can really be seen. The tap runs two frames of its own inside the wait.
            if (canvas->WaveInfoPanelUI->startWaveButton->gameObject()->activeInHierarchy()) {
                level.Tap(canvas->WaveInfoPanelUI->startWaveButton.get());
                ++starts;
            }
            return false;
        },
        6000);
    ASSERT_TRUE(won);
    // The starts lead from wave 1 to 2, 2 to 3, 3 to 4 and 4 to 5. Clearing the fifth brings the
    // win countdown instead, and the wave number then stands at 5 + 1 = 6.
    EXPECT_EQ(starts, 4) << "one start per countdown between the five waves";
    EXPECT_EQ(level.waves()->GetWaveNumber(), 6) << "past the last of the five";
    EXPECT_TRUE(Shown(canvas->WinTImerUI));
    EXPECT_EQ(engine::Time::timeScale, 0.0f);

    // Time is stopped here, so this also shows that the buttons still answer at a time scale of 0.
    level.Tap(canvas->WinSreenUI->nextLevelButton.get());
    EXPECT_TRUE(level.game.machine()->IsActive<LoadLevelState>());
    ASSERT_TRUE(level.UntilLevel("Level 2"));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // Fetched again because the earlier pointer belonged to level one's canvas, which went with
    // that level.
    canvas = level.canvas();
    EXPECT_FALSE(Shown(canvas->WinSreenUI));
    EXPECT_TRUE(Shown(canvas->TutorialScreen));
    EXPECT_EQ(canvas->WaveNotificationUI->levelText->text, "Level 2");
    EXPECT_EQ(canvas->WaveInfoPanelUI->waveNumberText->text, "Wave: 1");
}
