// The real level in a real window: the shop window open over the street, and a hand grenade's
// burst a moment after it lands. Skipped without a display.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ui/Shop.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/DIService.h"
#include "game/architecture/Game.h"
#include "game/architecture/IStaticDataService.h"
#include "game/defence/GoldResource.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/ui/AmmoShopUI.h"
#include "game/ui/CanvasMain.h"
#include "tests/e2e/GameWindow.h"
#include "tests/e2e/ScreenImage.h"
#include "tests/game/architecture/GameHarness.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
using CodeBase::Logic::AmmoShop_::AmmoShopUI;

// The harness's game, booted on a window.
struct WindowedGame {
    harness::Game game;
    std::unique_ptr<engine::Runtime>& rt = game.rt;
    e2e::GameWindow window;  // after the game, so that it closes while the level is still there
    bool ready = false;

    explicit WindowedGame(const std::string& name) : game("shot-" + name) {
        if (!window.Open(*rt)) return;
        game.Launch();
        for (int i = 0; i < 900 && !InGameLoop(); ++i) Frame();
        ready = InGameLoop();
    }

    bool InGameLoop() const { return harness::InGameLoop(*rt); }
    void Frame() { window.Step(kDt); }
    void Frames(int n) { window.Steps(n, kDt); }
    template <class T>
    T* Find() const {
        return rt->FindObjectOfType<T>(true);
    }
    std::string Shot(const char* name) { return window.Shot(name); }
};

// The level's shop window, or, while the canvas does not carry one yet, one built on the canvas
// and constructed the way the canvas constructs it.
AmmoShopUI* ShopWindow(WindowedGame& game) {
    if (auto* view = game.Find<AmmoShopUI>()) return view;
    auto* canvas = game.Find<CodeBase::UI::CanvasMain>();
    auto& services = *CodeBase::Infrastructure::DIService::dIContainer().Container;
    AmmoShopUI* view = content::ui::AddShop(canvas->gameObject());
    view->Construct(services.Resolve<CodeBase::Infrastructure::AudioService>(),
                    services.Resolve<CodeBase::Infrastructure::IStaticDataService>(),
                    game.Find<CodeBase::Logic::SurvivorBus::SurvivorBusMain>()->AmmoShop, nullptr);
    view->InitNSubscribes();
    view->StartOnLoaded();
    return view;
}

TEST(ShopWindowShot, TheOpenShopOverTheStreetAndAGrenadesBurst) {
    std::string why;
    if (!e2e::DisplayReachable(why)) GTEST_SKIP() << why;
    WindowedGame game("shop");
    ASSERT_TRUE(game.ready);
    game.Frames(90);  // the curtain fades
    // Space takes away the tutorial, which would stop the game and cover the street.
    harness::DismissTutorial(*game.rt, kDt);

    AmmoShopUI* view = ShopWindow(game);
    ASSERT_NE(view, nullptr);
    game.Find<CodeBase::Logic::SurvivorBus::SurvivorBusMain>()->AmmoShop->GetGoldResource()->Increase(160);
    view->ShowShopButton(true);
    view->OpenShop();
    game.Frames(3);
    const std::string shopPng = game.Shot("shop-window");
    ASSERT_FALSE(shopPng.empty());
    e2e::Image8 img(shopPng);
    ASSERT_NE(img.data, nullptr);
    // The dark panel in the middle, the gold prices on it, a grey greyed-out grenade button.
    const glm::ivec3 panel = img.At(640 - 300, 360 + 170);
    EXPECT_LT(panel.r + panel.g + panel.b, 150) << "the window's panel";
    int gold = 0;
    for (int x = 640 + 90; x < 640 + 160; ++x)
        for (int y = 360 - 160; y < 360 + 130; ++y) {
            const glm::ivec3 p = img.At(x, y);
            if (p.r > 180 && p.g > 140 && p.b < 110) ++gold;
        }
    EXPECT_GT(gold, 60) << "the prices in gold";
    std::printf("shop window: %s\n", shopPng.c_str());

    view->CloseShop();
    view->ShowShopButton(false);
    // A grenade at the street a few metres ahead: the view pitched down, then key 3.
    auto* input = engine::InputSystem::Current();
    auto* look = game.Find<CodeBase::Player::PlayerMain>()->playerLook;
    input->QueueMouseDelta({0.0f, -25.0f / (look->mouseSensitivity * kDt)});
    game.Frames(2);
    input->QueueKeyDown(engine::KeyCode::Alpha3);
    game.Frames(1);
    input->QueueKeyUp(engine::KeyCode::Alpha3);
    engine::ParticleBurst* burst = nullptr;
    for (int i = 0; i < 120 && !burst; ++i) {
        game.Frame();
        for (auto* b : game.rt->FindObjectsOfType<engine::ParticleBurst>())
            // The explosion's own colour; muzzle flashes and impacts have others.
            if (!b->transform()->parent() && b->settings.startColor == glm::vec4(1.0f, 0.86f, 0.30f, 1.0f)) burst = b;
    }
    ASSERT_NE(burst, nullptr) << "the grenade never went off";
    game.Frames(6);
    const std::string burstPng = game.Shot("grenade-burst");
    ASSERT_FALSE(burstPng.empty());
    e2e::Image8 shot(burstPng);
    ASSERT_NE(shot.data, nullptr);
    int fire = 0;
    for (int x = 0; x < shot.w; x += 3)
        for (int y = 0; y < shot.h; y += 3) {
            const glm::ivec3 p = shot.At(x, y);
            if (p.r > 200 && p.g > 90 && p.g < 230 && p.b < 90) ++fire;
        }
    EXPECT_GT(fire, 30) << "the burst's yellow and orange";
    std::printf("grenade burst: %s\n", burstPng.c_str());
}

}  // namespace
