/*
 * Builds the level's HUD over its scenery in a real SDL window, runs it for a little over a second
 * and judges the saved picture by counting coloured pixels. The objects are created first, then
 * filled through the HUD's own calls, then rendered; the PNG is read back once the window is
 * closed. Each piece's canvas rectangle says where to look in the picture, so layout and drawing
 * are checked against each other. The test runs once per window size and skips where no display
 * can be used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/gtc/constants.hpp>

#include "ScreenImage.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/LevelScenery.h"
#include "content/ui/Hud.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/architecture/GameStatics.h"
#include "game/defence/HealthSystem.h"
#include "game/ui/AmmoUI.h"
#include "game/ui/BusActiveHPBarPresenter.h"
#include "game/ui/BusActiveHPBarUI.h"
#include "game/ui/DamageIndicatorUI.h"
#include "game/ui/DynamicReticle.h"
#include "game/ui/GoldSystemUI.h"
#include "game/ui/HPBarUI.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/NotificationPanel.h"
#include "game/ui/NotificationPanelUI.h"
#include "game/ui/SparePartsUI.h"

namespace {

struct Size {
    int width, height;
};

class HudScreenshot : public ::testing::TestWithParam<Size> {};

// Scans the rect a pixel inside its edges, which keeps blended border pixels out: a side from 10
// to 20 is read at 11 to 18. Coordinates count from the bottom left, as At expects, and the rect
// must lie within the picture because At does no bounds check. A plain function pointer is taken,
// so matchers have to be lambdas without captures.
int CountPixels(const e2e::Image8& img, const engine::UIRect& r, bool (*match)(glm::ivec3)) {
    int n = 0;
    for (int y = static_cast<int>(r.min.y) + 1; y < static_cast<int>(r.max().y) - 1; ++y)
        for (int x = static_cast<int>(r.min.x) + 1; x < static_cast<int>(r.max().x) - 1; ++x)
            if (match(img.At(x, y))) ++n;
    return n;
}

// The level's scenery from the player's start, with the whole HUD built over it and shown in a
// busy moment: a hit from the left, the bus damaged, two pickups announced.
TEST_P(HudScreenshot, ShowsEveryPieceInsideTheWindow) {
    std::string why;
    // This also switches SDL to the x11 driver, so it has to come before the platform is
    // initialized.
    if (!e2e::DisplayReachable(why)) GTEST_SKIP() << why;
    const Size size = GetParam();
    // The sizes run one after another in the same process, so the statics of the previous one are
    // cleared before a new runtime exists.
    CodeBase::Infrastructure::GameStatics::Reset();

    engine::Runtime rt;
    engine::Application::InstallSystems(rt, true);
    engine::SdlPlatform platform;
    engine::AppOptions options;
    options.width = size.width;
    options.height = size.height;
    ASSERT_TRUE(platform.Initialize(rt, options));
    // The pixel checks are worked out from the requested size, so a window of another size ends
    // the test here.
    ASSERT_EQ(engine::Screen::width(), size.width);
    ASSERT_EQ(engine::Screen::height(), size.height);

    const content::LevelLayout layout;
    content::AddScenery(layout);
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition(layout.playerStart + glm::vec3(-1.5f, 0.7f, 0.0f));
    cameraObject->transform()->LookAt(layout.busPosition + glm::vec3(0.0f, 2.0f, 0.0f));
    cameraObject->AddComponent<engine::Camera>();

    auto* bus = engine::GameObject::Create("SurvivorBus");
    bus->transform()->SetPosition(layout.busPosition);
    auto* health = engine::GameObject::Create("Body", bus->transform())->AddComponent<CodeBase::Logic::HealthSystem>();
    // The hit of 300 further down is 30 percent of this.
    health->maxHealth = 1000.0f;

    auto* canvasRoot = engine::GameObject::Create("Canvas");
    canvasRoot->AddComponent<engine::Canvas>();
    canvasRoot->AddComponent<engine::RectTransform>()->Stretch();
    const auto level = content::ui::AddLevelHud(canvasRoot);
    const auto overlay = content::ui::AddOverlayHud(engine::GameObject::Create("UIActive"));
    const auto world = content::ui::AddBusWorldBar(bus, health);
    content::ui::AddObjectiveMarker(canvasRoot, world.objectivePoint);
    // A local declared after the runtime, so it is destroyed before the runtime is.
    CodeBase::UI::BusActiveHPBarPresenter presenter(health, overlay.busBar);
    health->InitNSubscribes();
    world.worldBar->StartOnLoaded();
    overlay.busBar->StartOnLoaded();
    overlay.reticle->Construct(nullptr);

    level.ammo->UpdateAmmoText(24, 90, CodeBase::Weapons::AmmoId::Rifle);
    level.gold->goldText->SetText("120");
    level.spareParts->counterText->SetText("7");
    auto* notifications =
        engine::GameObject::Create("NotificationPanel")->AddComponent<CodeBase::UI::NotificationPanel>();
    content::ui::SetNotificationColors(notifications);
    level.notifications->Construct(notifications);
    level.notifications->InitNSubscribes();
    // Announced after the panel's UI has been constructed on this panel and initialized.
    notifications->GoldResourceOnIncrease(135, 15);
    notifications->SparePartsResource_OnAmountedChanged(7, 2);
    level.playerHealth->HealthBarUpdate(0.65f);
    // Comes after the presenter, the health and the bar are set up, since the bus's bar is
    // expected to show because of this hit.
    health->TakeDamage(300.0f, nullptr);
    // At the left edge, halfway up, turned by half a circle: (0, 360) in a 1280x720 window.
    overlay.damageIndicator->CreateDamageIndicator(true, {0.0f, engine::Screen::height() * 0.5f, 0.0f},
                                                   glm::pi<float>());

    platform.SetCaptureFrames(true);
    const std::string stem =
        std::string(SB_BINARY_DIR) + "/hud-" + std::to_string(size.width) + "x" + std::to_string(size.height);
    // One shot while the blood and the bus's flash play, one once they have faded, with the
    // arrow still standing.
    const std::string hitPath = stem + "-hit.png", path = stem + ".png";
    // A picture from an earlier run must not pass for this one.
    std::filesystem::remove(hitPath);
    std::filesystem::remove(path);
    double elapsed = 0.0;
    // Ends on summed frame time, not on a frame count, so the fades get their 1.3 seconds at any
    // refresh rate. At 60 frames a second that is about 78 frames, with the hit shot taken after
    // the fourth.
    for (int frame = 0; elapsed < 1.3; ++frame) {
        const float dt = platform.BeginFrame();
        rt.Frame(dt);
        elapsed += dt;
        platform.EndFrame();
        if (frame == 3) {
            ASSERT_TRUE(platform.SaveScreenshot(hitPath));
        }
    }
    ASSERT_TRUE(platform.SaveScreenshot(path));
    // Only the window goes here; the runtime lives on, so the rects below can still be read from
    // the HUD's objects.
    platform.Shutdown();

    e2e::Image8 img(path);
    ASSERT_NE(img.data, nullptr);
    ASSERT_EQ(img.w, size.width);
    ASSERT_EQ(img.h, size.height);
    const glm::vec2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
    // The component's own object must carry a RectTransform, as the lookup's result is used
    // directly.
    auto rectOf = [](const engine::Component* c) {
        return c->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
    };
    auto light = [](glm::ivec3 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    // No pixel counts as both: a light one sums to more than 600, a dark one to less than 300.
    auto dark = [](glm::ivec3 p) { return p.r + p.g + p.b < 300; };
    // Each label: light strokes on its dark backing, inside the window.
    for (const engine::Component* piece :
         {static_cast<const engine::Component*>(level.ammo), static_cast<const engine::Component*>(level.gold),
          static_cast<const engine::Component*>(level.spareParts)}) {
        const engine::UIRect r = rectOf(piece);
        SCOPED_TRACE(piece->gameObject()->name());
        EXPECT_GE(r.min.x, 0.0f);
        EXPECT_GE(r.min.y, 0.0f);
        EXPECT_LE(r.max().x, screen.x);
        EXPECT_LE(r.max().y, screen.y);
        EXPECT_GT(CountPixels(img, r, light), 12);
        // The backing has to outnumber the strokes, so a label drawn over a bright, empty area
        // fails.
        EXPECT_GT(CountPixels(img, r, dark), CountPixels(img, r, light));
    }
    // The bus's bar at the top, shown by the damage: mostly orange fill.
    const engine::UIRect bar = rectOf(overlay.busBar->HpSlider);
    EXPECT_LE(bar.max().y, screen.y);
    // Low blue tells the orange from white or grey. The threshold follows the bar's area, so it
    // holds at each window size: a bar of 400 by 20 would need more than 2400 matching pixels.
    EXPECT_GT(CountPixels(img, bar, [](glm::ivec3 p) { return p.r > 180 && p.g > 90 && p.b < 110; }),
              static_cast<int>(bar.size.x * bar.size.y * 0.3f));
    // The player's bar at the lower left: green fill.
    const engine::UIRect player = rectOf(level.playerHealth->healthSlider);
    EXPECT_GT(CountPixels(img, player, [](glm::ivec3 p) { return p.g > 150 && p.r < 120 && p.b < 120; }), 100);
}

// Two wide windows and a narrower 4:3 one. The suffix, such as 1280x720, uses only letters and
// digits because GoogleTest rejects other punctuation in parameter names.
INSTANTIATE_TEST_SUITE_P(Sizes, HudScreenshot, ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{800, 600}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
