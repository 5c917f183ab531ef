/*
 * Checks that the canvas passes the right models to its HUD views, by changing each model and
 * reading the view. The test builds a HUD, a level hub with a wallet and a notification panel, and
 * a player, then constructs the canvas and runs the subscription and start phases. Only after that
 * are damage and pickups applied, since the views have to be listening first.
 */
#include <gtest/gtest.h>

#include "HudRig.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/architecture/LevelServices.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/GoldSystemUI.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/NotificationPanel.h"
#include "game/ui/NotificationPanelUI.h"
#include "game/ui/SparePartsUI.h"

using CodeBase::Logic::ResourcesLoot::ResourcesId;

namespace {

// The level canvas hands its HUD views the player, the wallet and the notification panel of the
// level hub; after the phases each view follows its model.
TEST(CanvasWiring, TheCanvasHandsTheHudViewsTheirModels) {
    hudtest::HudRig rig;
    hudtest::LevelWallet level;
    const auto hud = content::ui::AddLevelHud(rig.canvasRoot);
    auto* canvas = rig.canvasRoot->AddComponent<CodeBase::UI::CanvasMain>();
    canvas->HealthBarUI = hud.playerHealth;
    canvas->GoldSystemUI = hud.gold;
    canvas->AmmoUI = hud.ammo;
    canvas->NotificationPanelUI = hud.notifications;
    canvas->SparePartsUI = hud.spareParts;

    auto* hubObject = engine::GameObject::Create("LevelServices");
    auto* hub = hubObject->AddComponent<CodeBase::Infrastructure::LevelServices>();
    // The hub and its panel share this one wallet, so a single increase reaches both the counters
    // and the notifications.
    hub->ResourcesService = level.wallet;
    hub->NotificationPanel = engine::GameObject::Create("NotificationPanel", hubObject->transform())
                                 ->AddComponent<CodeBase::UI::NotificationPanel>();
    hub->NotificationPanel->Construct(level.wallet);

    auto* playerObject = engine::GameObject::Create("Player");
    auto* player = playerObject->AddComponent<CodeBase::Player::PlayerMain>();
    player->playerHealth = playerObject->AddComponent<CodeBase::Player::PlayerHealth>();
    // With a maximum of 100, the hit of 25 below leaves the slider at 0.75.
    player->playerHealth->maxHealth = 100.0f;
    rig.Frame();

    // Only the hub and the player are supplied; the other arguments are null because this test
    // sets up just the five views above.
    canvas->Construct(nullptr, hub, nullptr, player, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The panel hangs under the hub, not the canvas, so running the canvas's phases would not
    // reach it.
    hub->NotificationPanel->InitNSubscribes();
    hudtest::HudRig::RunPhases(rig.canvasRoot);

    player->playerHealth->TakeDamage(25.0f, nullptr);
    EXPECT_FLOAT_EQ(hud.playerHealth->healthSlider->value(), 0.75f);
    level.wallet->IncreaseResource(ResourcesId::Gold, 12);
    level.wallet->IncreaseResource(ResourcesId::SpareParts, 3);
    EXPECT_EQ(hud.gold->goldText->text, "12");
    EXPECT_EQ(hud.spareParts->counterText->text, "3");
    engine::Transform* rows = hud.notifications->notificationTemplate->transform()->parent();
    // The template stays among the rows as the first child, so two pickups make three children, in
    // the order they were collected. The assertion guards the indexing below.
    ASSERT_EQ(rows->childCount(), 3);
    EXPECT_EQ(rows->GetChild(1)->gameObject()->GetComponentInChildren<engine::Text>()->text, "Gold Pickuped: 12");
    EXPECT_EQ(rows->GetChild(2)->gameObject()->GetComponentInChildren<engine::Text>()->text, "Spare Parts Pickuped: 3");
}

}  // namespace
