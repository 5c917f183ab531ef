// The real level's whole interface in a window, as a player sees it: the tutorial, the HUD in play,
// the touch controls, the shop, the wave countdown, the pause, win and lose screens, at four screen
// sizes. Each picture is checked for its texts' and bars' pixels, every text the player reads for
// its height and for fitting its box, every piece for lying on the screen and clear of the others,
// and the objective marker for lying under each window and screen. Skipped without a display; the
// pictures stay in the build folder (ui-*.png).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/enemies/EnemyZombie.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/ActionPanelUI.h"
#include "game/ui/AmmoShopUI.h"
#include "game/ui/AmmoUI.h"
#include "game/ui/BusActiveHPBarUI.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/GoldSystemUI.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/MobileControllerButtons.h"
#include "game/ui/MobileControllerView.h"
#include "game/ui/NotificationPanelUI.h"
#include "game/ui/PauseScreenUI.h"
#include "game/ui/SparePartsUI.h"
#include "game/ui/TutorialScreen.h"
#include "game/ui/UIActive.h"
#include "game/ui/UI_ObjectiveItem.h"
#include "game/ui/WaveInfoPanelUI.h"
#include "game/ui/WaveNotification.h"
#include "game/ui/WinSreenUI.h"
#include "game/ui/WinTImerUI.h"
#include "tests/e2e/GameWindow.h"
#include "tests/e2e/ScreenImage.h"
#include "tests/game/architecture/GameHarness.h"

using namespace CodeBase;

namespace {

using Size = e2e::WindowSize;

engine::UIRect RectOf(const engine::Component* c) {
    return c->GetComponent<engine::RectTransform>()->canvasRect();
}
int Count(const e2e::Image8& img, const engine::UIRect& r, const std::function<bool(glm::ivec3)>& pass) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.min.y)); y < std::min(img.h, static_cast<int>(r.max().y)); ++y)
        for (int x = std::max(0, static_cast<int>(r.min.x)); x < std::min(img.w, static_cast<int>(r.max().x)); ++x)
            n += pass(img.At(x, y));
    return n;
}
bool Light(glm::ivec3 p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}
bool Bright(glm::ivec3 p) {
    return p.r > 160 && p.g > 160 && p.b > 160;
}
bool Shown(const engine::Component* c) {
    return c->gameObject()->activeInHierarchy();
}
bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}
bool Inside(const engine::UIRect& r, glm::vec2 screen) {
    return r.min.x >= -0.5f && r.min.y >= -0.5f && r.max().x <= screen.x + 0.5f && r.max().y <= screen.y + 0.5f;
}

// Every text shown on the level canvas: at least 11 pixels tall and inside its own box on the screen.
void ExpectLegibleTexts(const UI::CanvasMain* canvas) {
    for (const engine::Text* text : canvas->GetComponentsInChildren<engine::Text>()) {
        if (!text->enabled() || text->text.empty() || text->color.a <= 0.0f) continue;
        SCOPED_TRACE(text->gameObject()->name() + " \"" + text->text + "\"");
        EXPECT_GE(text->fontSize, 11.0f);
        // On the screen: the touch buttons' layout is scaled as a whole, their fonts by hand.
        const glm::vec2 need = text->PreferredSize(), box = text->rectTransform()->canvasRect().size;
        EXPECT_LE(need.x, box.x + 0.5f);
        EXPECT_LE(need.y, box.y + 0.5f);
    }
}

// A screen or window up: its panel on the screen, the panel's pieces apart, and the marker's
// diamond nowhere bright over it.
void ExpectCoveringPanel(const e2e::Image8& img, const engine::GameObject* panel, const UI::UI_ObjectiveItem* marker,
                         glm::vec2 screen) {
    const engine::UIRect r = panel->GetComponent<engine::RectTransform>()->canvasRect();
    EXPECT_TRUE(Inside(r, screen)) << panel->name();
    std::vector<const engine::RectTransform*> pieces;
    for (const auto& child : panel->children())
        if (child->activeSelf())
            if (const auto* rect = child->GetComponent<engine::RectTransform>()) pieces.push_back(rect);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(Overlap(pieces[i]->canvasRect(), pieces[j]->canvasRect()))
                << pieces[i]->gameObject()->name() << " / " << pieces[j]->gameObject()->name();
    const auto gold = [](glm::ivec3 p) { return p.r > 200 && p.g > 160 && p.b < 110; };
    EXPECT_EQ(Count(img, RectOf(marker->objectiveTransform), gold), 0) << "the marker drawn over " << panel->name();
}

// The real game in a window of the given size, built at that size.
class WindowedLevel {
public:
    explicit WindowedLevel(const std::string& name, Size size) : game(name), _size(size) {}

    bool Open() {
        // Has to come before IntoPlay, so that the level is built at this size. A screen of
        // another size is also a failure, since rectangles and pixels would no longer match.
        if (!_window.Open(*game.rt, _size.width, _size.height)) return false;
        return engine::Screen::width() == _size.width && engine::Screen::height() == _size.height;
    }

    void Frames(int n) { _window.Steps(n, 1.0f / 60.0f); }
    // The condition is asked before each frame and once more after the last, so one that already
    // holds costs no frame. Frames the condition runs itself, such as the two of a Tap, are not
    // counted in the budget.
    bool RunUntil(const std::function<bool()>& done, int budget) {
        for (int i = 0; i < budget; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Runs the frames first, so that what the test has just changed is drawn. For "lose" at 800 by
    // 600 the name is "ui-800x600-lose"; callers take an empty path as a failure.
    std::string Shot(const std::string& name, int frames = 10) {
        Frames(frames);
        return _window.Shot("ui-" + std::to_string(_size.width) + "x" + std::to_string(_size.height) + "-" + name);
    }
    void Tap(const engine::Button* button) {
        const glm::vec2 at = RectOf(button).center();
        engine::InputSystem::Current()->QueueFingerDown(7, at);
        Frames(1);
        engine::InputSystem::Current()->QueueFingerUp(7, at);
        Frames(1);
    }

    // Booted into Level 1, past the curtain, the tutorial up.
    void UntilTutorial() {
        game.Launch();
        ASSERT_TRUE(RunUntil(
            [this] {
                auto* curtain = game.Find<Infrastructure::LoadingCurtain>();
                return game.InGameLoop() && (!curtain || !curtain->gameObject()->activeSelf());
            },
            900));
        canvas = game.Find<UI::CanvasMain>();
        overlay = game.Find<UI::UIActive>();
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(overlay, nullptr);
        marker = canvas->GetComponentInChildren<UI::UI_ObjectiveItem>();
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(Shown(canvas->TutorialScreen));
    }
    void KillLiving() {
        std::vector<Enemy::EnemyZombie*> living;
        for (const auto& z : game.Find<Infrastructure::LevelServices>()->EnemySpawnerManager->GetZombies())
            if (z) living.push_back(z.get());
        for (auto* z : living) z->EnemyHealth->TakeDamage(1.0e6f);
    }

    harness::Game game;
    UI::CanvasMain* canvas = nullptr;
    UI::UIActive* overlay = nullptr;
    UI::UI_ObjectiveItem* marker = nullptr;

private:
    Size _size;
    e2e::GameWindow _window;  // after the game, so that it closes while the level is still there
};

class LevelUiWindow : public e2e::WindowSizeTest {};

}  // namespace

TEST_P(LevelUiWindow, EveryPieceReadsOverTheLevelOnTheScreenAndClearOfTheOthers) {
    const Size size = GetParam();
    WindowedLevel level("ui-window", size);
    ASSERT_TRUE(level.Open());
    level.UntilTutorial();
    UI::CanvasMain* canvas = level.canvas;
    const glm::vec2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
    const auto panelOf = [](const engine::Component* view) { return view->transform()->Find("Panel")->gameObject(); };
    // A picture of a window or screen up: its panel, its texts and the marker under it checked, then
    // what only that one shows.
    const auto coveredShot = [&](const char* name, const engine::GameObject* panel,
                                 const std::function<void(const e2e::Image8&)>& more) {
        const std::string path = level.Shot(name, 6);
        ASSERT_FALSE(path.empty());
        e2e::Image8 img(path);
        ASSERT_NE(img.data, nullptr);
        ExpectCoveringPanel(img, panel, level.marker, screen);
        ExpectLegibleTexts(canvas);
        more(img);
    };

    // The tutorial over the level, with the bus and its marker ahead.
    coveredShot("tutorial", panelOf(canvas->TutorialScreen), [&](const e2e::Image8& img) {
        EXPECT_TRUE(Inside(RectOf(level.marker->objectiveTransform), screen)) << "the bus's marker in view";
        const auto* text =
            canvas->TutorialScreen->transform()->Find("Panel/Text")->gameObject()->GetComponent<engine::Text>();
        EXPECT_GT(Count(img, RectOf(text), Bright), 150) << "its text";
    });
    level.Tap(canvas->TutorialScreen->playBtn.get());
    ASSERT_FALSE(Shown(canvas->TutorialScreen));

    // In play: a pickup announced, the bus and the player hurt.
    auto* hub = level.game.Find<Infrastructure::LevelServices>();
    hub->ResourcesService->IncreaseResource(Logic::ResourcesLoot::ResourcesId::Gold, 15);
    level.game.Find<Logic::SurvivorBus::SurvivorBusMain>()->HealthSystem->TakeDamage(300.0f, nullptr);
    auto* player = level.game.Find<Player::PlayerMain>();
    player->playerHealth->TakeDamage(player->playerHealth->maxHealth * 0.35f, nullptr);
    {
        const std::string path = level.Shot("play", 6);
        ASSERT_FALSE(path.empty());
        e2e::Image8 img(path);
        ASSERT_NE(img.data, nullptr);
        for (engine::Text* label :
             {static_cast<engine::Text*>(canvas->AmmoUI->ammoText), canvas->GoldSystemUI->goldText,
              canvas->SparePartsUI->counterText, canvas->WaveInfoPanelUI->waveNumberText.get(),
              canvas->WaveInfoPanelUI->enemyAmountText.get()}) {
            SCOPED_TRACE(label->gameObject()->name() + " \"" + label->text + "\"");
            EXPECT_GT(Count(img, RectOf(label), Light), 25);
        }
        const auto green = [](glm::ivec3 p) { return p.g > 150 && p.r < 120 && p.b < 120; };
        EXPECT_GT(Count(img, RectOf(canvas->HealthBarUI->healthSlider), green), 200) << "the player's bar";
        const auto orange = [](glm::ivec3 p) { return p.r > 180 && p.g > 90 && p.b < 110; };
        const engine::UIRect busBar = RectOf(level.overlay->BusActiveHpBarUI->HpSlider);
        EXPECT_GT(Count(img, busBar, orange), static_cast<int>(busBar.size.x * busBar.size.y * 0.3f))
            << "the bus's bar";
        const engine::Text* row = canvas->NotificationPanelUI->notificationTemplate->transform()
                                      ->parent()
                                      ->GetChild(1)
                                      ->gameObject()
                                      ->GetComponentInChildren<engine::Text>();
        const auto gold = [](glm::ivec3 p) { return p.r > 200 && p.g > 160 && p.b < 120; };
        EXPECT_GT(Count(img, RectOf(row), gold), 40) << "\"" << row->text << "\" in gold";
        ExpectLegibleTexts(canvas);
    }

    // The shop open at the bus: its window over the HUD and the bar.
    canvas->AmmoShopUI->OpenShop();
    const engine::GameObject* shopPanel = canvas->AmmoShopUI->GetShop()->transform()->Find("Panel")->gameObject();
    coveredShot("shop", shopPanel, [&](const e2e::Image8& img) {
        const auto* title = shopPanel->transform()->Find("Title")->gameObject()->GetComponent<engine::Text>();
        EXPECT_GT(Count(img, RectOf(title), Light), 150) << "\"BUS SHOP\"";
    });
    canvas->AmmoShopUI->CloseShop();

    // On touch control: the stick, the look area and the buttons come up.
    player->playerMovement->isMobileController = true;
    engine::InputSystem::Current()->SetTouchSupported(true);
    {
        const std::string path = level.Shot("touch", 6);
        ASSERT_FALSE(path.empty());
        e2e::Image8 img(path);
        ASSERT_NE(img.data, nullptr);
        const auto* buttons = canvas->MobileControllerButtonsUI;
        const auto reddish = [](glm::ivec3 p) { return p.r > p.g + 40 && p.r > p.b + 40; };
        const engine::UIRect fire = RectOf(buttons->shootButton.get());
        EXPECT_GT(Count(img, fire, reddish), static_cast<int>(fire.size.x * fire.size.y * 0.3f)) << "the fire button";
        for (const engine::Button* b : {buttons->reloadButton.get(), buttons->jumpButton.get()}) {
            SCOPED_TRACE(b->gameObject()->name());
            EXPECT_GT(Count(img, RectOf(b), Light), 20) << "its label";
        }

        // Everything that stands on the screen at once, on it and apart.
        std::vector<std::pair<std::string, engine::UIRect>> pieces = {
            {"wave panel", RectOf(canvas->WaveInfoPanelUI)},
            {"pause button", RectOf(canvas->PauseScreenUI->pauseButton.get())},
            {"gold", RectOf(canvas->GoldSystemUI)},
            {"spare parts", RectOf(canvas->SparePartsUI)},
            {"notifications", RectOf(canvas->NotificationPanelUI)},
            {"ammo", RectOf(canvas->AmmoUI)},
            {"player's bar", RectOf(canvas->HealthBarUI)},
            {"bus's bar", RectOf(level.overlay->BusActiveHpBarUI)},
            {"banner", RectOf(canvas->WaveNotificationUI)},
            {"fire", fire},
            {"reload", RectOf(buttons->reloadButton.get())},
            {"jump", RectOf(buttons->jumpButton.get())},
            {"action bar", RectOf(canvas->ActionPanelUI)},
            {"shop button", RectOf(canvas->AmmoShopUI->GetShopButton())},
        };
        for (auto* cell : canvas->ActionPanelUI->GetComponentsInChildren<engine::Button>())
            pieces.emplace_back("action bar's " + cell->gameObject()->name(), RectOf(cell));
        ExpectLegibleTexts(canvas);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(pieces[i].first);
            const engine::UIRect& r = pieces[i].second;
            EXPECT_GE(r.min.x, 0.0f);
            EXPECT_GE(r.min.y, 0.0f);
            EXPECT_LE(r.max().x, screen.x);
            EXPECT_LE(r.max().y, screen.y);
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                if (pieces[j].first.rfind("action bar's ", 0) != 0 || pieces[i].first != "action bar") {
                    EXPECT_FALSE(Overlap(r, pieces[j].second)) << "overlaps the " << pieces[j].first;
                }
        }
        // The win countdown takes the banner's place once the banner is down.
        const engine::UIRect timer = RectOf(canvas->WinTImerUI);
        EXPECT_LE(timer.max().y, screen.y);
        EXPECT_FALSE(Overlap(timer, RectOf(level.overlay->BusActiveHpBarUI)));
        EXPECT_FALSE(Overlap(timer, RectOf(canvas->WaveInfoPanelUI)));
    }
    player->playerMovement->isMobileController = false;

    // The first wave cleared: the countdown to the next and its start button.
    level.KillLiving();
    {
        const std::string path = level.Shot("countdown", 20);
        ASSERT_FALSE(path.empty());
        e2e::Image8 img(path);
        ASSERT_NE(img.data, nullptr);
        auto* panel = canvas->WaveInfoPanelUI;
        ASSERT_TRUE(panel->waveBecameText->enabled());
        EXPECT_EQ(panel->waveBecameText->text.rfind("Next Wave became in: ", 0), 0u);
        EXPECT_GT(Count(img, RectOf(panel->waveBecameText.get()), Bright), 60);
        const auto orange = [](glm::ivec3 p) { return p.r > 180 && p.g > 100 && p.g < 160 && p.b < 70; };
        const engine::UIRect start = RectOf(panel->startWaveButton.get());
        EXPECT_GT(Count(img, start, orange), static_cast<int>(start.size.x * start.size.y * 0.4f));
        const engine::UIRect r = RectOf(panel);
        EXPECT_GE(r.min.x, 0.0f);
        EXPECT_LE(r.max().y, screen.y);
    }

    // Paused from its button, over the countdown.
    level.Tap(canvas->PauseScreenUI->pauseButton.get());
    ASSERT_TRUE(Shown(canvas->PauseScreenUI));
    coveredShot("pause", panelOf(canvas->PauseScreenUI), [&](const e2e::Image8& img) {
        EXPECT_GT(Count(img, RectOf(canvas->PauseScreenUI->continueButton.get()), Light), 50) << "CONTINUE";
    });
    level.Tap(canvas->PauseScreenUI->continueButton.get());
    ASSERT_FALSE(Shown(canvas->PauseScreenUI));

    if (size.width == 1280) {
        // Every wave cleared: the win countdown, then the win screen.
        ASSERT_TRUE(level.RunUntil(
            [&] {
                if (Shown(canvas->WinTImerUI)) return true;
                level.KillLiving();
                if (Shown(canvas->WaveInfoPanelUI->startWaveButton.get()))
                    level.Tap(canvas->WaveInfoPanelUI->startWaveButton.get());
                return false;
            },
            3000));
        {
            const std::string path = level.Shot("win-countdown", 10);
            ASSERT_FALSE(path.empty());
            e2e::Image8 img(path);
            ASSERT_NE(img.data, nullptr);
            const auto green = [](glm::ivec3 p) { return p.g > 200 && p.r < 190 && p.b < 190; };
            EXPECT_GT(Count(img, RectOf(canvas->WinTImerUI->timerText.get()), green), 200);
        }
        ASSERT_TRUE(level.RunUntil([&] { return Shown(canvas->WinSreenUI); }, 700));
    } else {
        // The wave manager's end of the level, without playing every wave at every size.
        canvas->WinSreenUI->ActivateWinScreen(0.0f);
    }
    coveredShot("win", panelOf(canvas->WinSreenUI), [&](const e2e::Image8& img) {
        const engine::UIRect button = RectOf(canvas->WinSreenUI->nextLevelButton.get());
        const auto greenButton = [](glm::ivec3 p) { return p.g > 120 && p.g < 170 && p.r < 80 && p.b < 100; };
        EXPECT_GT(Count(img, button, greenButton), static_cast<int>(button.size.x * button.size.y * 0.5f));
        EXPECT_GT(Count(img, button, Light), 50) << "its label";
    });
    // Only the lose screen in the next picture.
    canvas->WinSreenUI->gameObject()->SetActive(false);

    // The player dies: the lose screen over the level.
    player->playerHealth->TakeDamage(1.0e6f, nullptr);
    coveredShot("lose", panelOf(canvas->LoseScreenUI), [&](const e2e::Image8& img) {
        const auto red = [](glm::ivec3 p) { return p.r > 200 && p.g < 150 && p.b < 140; };
        EXPECT_GT(Count(img, RectOf(canvas->LoseScreenUI->loseText.get()), red), 150) << "the red \"YOU'RE DEAD\"";
        const engine::UIRect restart = RectOf(canvas->LoseScreenUI->restartButton.get());
        EXPECT_GT(Count(img, restart, Light), 50) << "the restart button's label";
    });
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelUiWindow,
                         ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{800, 600}, Size{900, 500}),
                         e2e::WindowSizeName);
