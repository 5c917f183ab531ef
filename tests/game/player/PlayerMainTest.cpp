#include <gtest/gtest.h>

#include <vector>

#include "PlayerRig.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/Inventory.h"
#include "game/weapons/ActionPanel.h"
#include "game/weapons/Ammo.h"

using playertest::PlayerRig;

namespace {

TEST(PlayerMain, TheTemplateWiresEveryPartItHas) {
    engine::LogCapture log;
    PlayerRig rig;
    EXPECT_EQ(log.ErrorCount(), 0);
    auto* main = rig.main;
    EXPECT_NE(main->GetPlayerInputSystem()->GetMoveAction(), nullptr);
    EXPECT_EQ(main->GetAmmo()->AmmoSlotDictionary.size(), 3u);
    EXPECT_EQ(main->GetInventory()->Ammunition.AmunitionList.size(), 2u);
    EXPECT_FLOAT_EQ(main->GetPlayerHealth()->GetHealth(), 1.0f);
}

TEST(PlayerMain, TheHealthPackEventHealsByFiftyUpToTheMaximum) {
    PlayerRig rig;
    auto* panelObject = engine::GameObject::Create("LevelServices");
    auto* panel = panelObject->AddComponent<CodeBase::Weapons::ActionPanel>();
    auto* hub = panelObject->AddComponent<CodeBase::Infrastructure::LevelServices>();
    hub->ActionPanel = panel;
    rig.main->Construct(hub, nullptr, nullptr, nullptr, nullptr);
    rig.main->InitNSubscribes();

    auto* health = rig.main->GetPlayerHealth();
    std::vector<float> heals;
    health->OnHealPlayer.Subscribe([&](float f) { heals.push_back(f); });
    health->currentHealth = 80.0f;
    panel->OnHealthPackActivate.Raise(panel);
    EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
    health->currentHealth = 10.0f;
    panel->OnHealthPackActivate.Raise(panel);
    EXPECT_FLOAT_EQ(health->currentHealth, 60.0f);
    EXPECT_EQ(heals, (std::vector<float>{1.0f, 0.6f}));
}

TEST(PlayerMain, AMissingPartIsReportedAndTheRestWired) {
    PlayerRig rig;
    engine::LogCapture log;
    rig.main->playerLook = nullptr;
    rig.main->Construct(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.ContainsError("PlayerLook"));
    EXPECT_EQ(log.ErrorCount(), 1);
}

// The finder still hands the unreferenced flags component the level's phases; they must not crash.
TEST(PlayerMain, InputFlagsTheRootDoesNotReferenceStillGoThroughThePhases) {
    engine::LogCapture log;
    CodeBase::Player::PlayerInputSystem* flags = nullptr;
    PlayerRig rig(false, true, {}, [&](CodeBase::Player::PlayerMain* main) {
        flags = main->playerInputSystem;
        main->playerInputSystem = nullptr;
    });
    EXPECT_TRUE(log.ContainsError("PlayerInputSystem"));
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->GetMoveAction(), nullptr);
    rig.Press(engine::KeyCode::Space);
    rig.Frames(3);
    EXPECT_FALSE(flags->GetJump());
}

}  // namespace
