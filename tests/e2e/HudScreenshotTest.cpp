#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/constants.hpp>

#include "ScreenImage.h"
#include "StreetWindow.h"
#include "content/scenes/LevelScene.h"
#include "content/ui/Hud.h"
#include "engine/core/Core.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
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

using Size = e2e::WindowSize;

class HudScreenshot : public e2e::WindowSizeTest {};

// The level's scenery from the player's start, with the whole HUD built over it and shown in a
// busy moment: a hit from the left, the bus damaged, two pickups announced.
TEST_P(HudScreenshot, ShowsEveryPieceInsideTheWindow) {
    const Size size = GetParam();

    e2e::StreetWindow street;
    const content::LevelLayout layout;
    ASSERT_TRUE(street.Open(size.width, size.height, layout, {-1.5f, 0.7f, 0.0f}, {0.0f, 2.0f, 0.0f}));
    ASSERT_EQ(engine::Screen::width(), size.width);
    ASSERT_EQ(engine::Screen::height(), size.height);

    auto* bus = engine::GameObject::Create("SurvivorBus");
    bus->transform()->SetPosition(layout.busPosition);
    auto* health = engine::GameObject::Create("Body", bus->transform())->AddComponent<CodeBase::Logic::HealthSystem>();
    health->maxHealth = 1000.0f;

    auto* canvasRoot = e2e::StreetWindow::AddCanvas();
    const auto level = content::ui::AddLevelHud(canvasRoot);
    const auto overlay = content::ui::AddOverlayHud(engine::GameObject::Create("UIActive"));
    const auto world = content::ui::AddBusWorldBar(bus, health);
    content::ui::AddObjectiveMarker(canvasRoot, world.objectivePoint);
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
    notifications->GoldResourceOnIncrease(135, 15);
    notifications->SparePartsResource_OnAmountedChanged(7, 2);
    level.playerHealth->HealthBarUpdate(0.65f);
    health->TakeDamage(300.0f, nullptr);
    overlay.damageIndicator->CreateDamageIndicator(true, {0.0f, engine::Screen::height() * 0.5f, 0.0f},
                                                   glm::pi<float>());

    const std::string stem = "hud-" + std::to_string(size.width) + "x" + std::to_string(size.height);
    // One shot while the blood and the bus's flash play, one once they have faded, with the
    // arrow still standing.
    double elapsed = 0.0;
    for (int frame = 0; elapsed < 1.3; ++frame) {
        elapsed += street.window.Frame();
        if (frame == 3) {
            ASSERT_FALSE(street.window.Shot(stem + "-hit").empty());
        }
    }
    const std::string path = street.window.Shot(stem);
    ASSERT_FALSE(path.empty());
    street.window.Close();

    e2e::Image8 img(path);
    ASSERT_NE(img.data, nullptr);
    ASSERT_EQ(img.w, size.width);
    ASSERT_EQ(img.h, size.height);
    const glm::vec2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
    auto rectOf = [](const engine::Component* c) {
        return c->gameObject()->GetComponent<engine::RectTransform>()->canvasRect();
    };
    auto light = [](glm::ivec3 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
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
        EXPECT_GT(e2e::CountPixels(img, r, light), 12);
        EXPECT_GT(e2e::CountPixels(img, r, dark), e2e::CountPixels(img, r, light));
    }
    // The bus's bar at the top, shown by the damage: mostly orange fill.
    const engine::UIRect bar = rectOf(overlay.busBar->HpSlider);
    EXPECT_LE(bar.max().y, screen.y);
    EXPECT_GT(e2e::CountPixels(img, bar, [](glm::ivec3 p) { return p.r > 180 && p.g > 90 && p.b < 110; }),
              static_cast<int>(bar.size.x * bar.size.y * 0.3f));
    // The player's bar at the lower left: green fill.
    const engine::UIRect player = rectOf(level.playerHealth->healthSlider);
    EXPECT_GT(e2e::CountPixels(img, player, [](glm::ivec3 p) { return p.g > 150 && p.r < 120 && p.b < 120; }), 100);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudScreenshot, ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{800, 600}),
                         e2e::WindowSizeName);

}  // namespace
