/*
 * Checks how the player's root component wires its parts, first from the untouched template and
 * then with references removed or services supplied. The rig has already constructed the root once
 * by the time a test body gets it, so tests that need a broken template change it through the
 * rig's edit callback, while others call Construct again. Log captures count the errors reported
 * for missing parts, and the last two tests follow the wired weapons over many frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayerRig.h"
#include "engine/render/Camera.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/Inventory.h"
#include "game/weapons/ActionPanel.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/RifleGun.h"
#include "game/weapons/Shotgun.h"
#include "game/weapons/WeaponChanger.h"

using CodeBase::Weapons::WeaponEnum;
using playertest::PlayerRig;

namespace {

TEST(PlayerMain, TheTemplateWiresEveryPartItHas) {
    // The capture is created ahead of the rig, because the errors of interest would be logged
    // inside the rig's constructor.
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
    // A second Construct replaces the null services the rig passed, and the subscription has to
    // follow it because the panel is reached through the hub.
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
    // The event carries the resulting health as a fraction, not the amount healed: 80 + 50 is cut
    // to 100 and gives 1.0, 10 + 50 gives 0.6. Two entries for two raises also show that the panel
    // is subscribed once.
    EXPECT_EQ(heals, (std::vector<float>{1.0f, 0.6f}));
}

TEST(PlayerMain, AMissingPartIsReportedAndTheRestWired) {
    PlayerRig rig;
    // Starts after the rig is built, so it counts only the errors of the second Construct. The
    // single error also means that the null services are not reported.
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
        // The pointer is saved before the reference is cleared, as the rig's own accessor reads
        // that reference and would return null.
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

// The camera root rests where the bob settles it and each weapon where its sway eases it, so the
// eyes keep their height and nothing in view jumps when the two start.
TEST(PlayerMain, TheViewStartsAtItsRestPosesAndStaysThere) {
    PlayerRig rig;
    auto* cameraComponent = rig.cameraRoot()->gameObject()->GetComponentInChildren<engine::Camera>();
    ASSERT_NE(cameraComponent, nullptr);
    const engine::Transform* camera = cameraComponent->transform();
    auto* rifle = rig.player->GetComponentInChildren<CodeBase::Weapons::RifleGun>()->transform();
    // The sway's rest pose in the weapon holder, 1.375 below the camera; the bob circles 0.01 about it.
    const glm::vec3 rest = camera->InverseTransformPoint(rifle->position());
    EXPECT_LT(glm::length(rest - glm::vec3(0.23f, 1.025f - 1.375f, 0.45f)), 1e-5f);
    EXPECT_NEAR(camera->position().y - rig.position().y, content::player::HeroTuning::eyeHeight, 1e-5f);
    glm::vec3 last = rest;
    for (int i = 0; i < 120; ++i) {
        rig.Frames(1);
        EXPECT_NEAR(camera->position().y - rig.position().y, content::player::HeroTuning::eyeHeight, 1e-4f) << i;
        const glm::vec3 now = camera->InverseTransformPoint(rifle->position());
        // The two limits catch different faults: this one a sudden jump between frames, the next a
        // slow drift. The bob's circle is 0.02 across, so it fits within 0.025.
        EXPECT_LT(glm::length(now - last), 2e-3f) << "frame " << i;
        EXPECT_LT(glm::length(now - rest), 2.5e-2f) << "frame " << i;
        last = now;
    }
}

// Only weapons active at load get their sway constructed: one moved off its pose stays there.
TEST(PlayerMain, OnlyTheSwayOfAWeaponActiveAtLoadIsConstructed) {
    for (bool activeAtLoad : {true, false}) {
        SCOPED_TRACE(activeAtLoad ? "active" : "inactive");
        engine::Transform* shotgun = nullptr;
        PlayerRig rig(false, true, {}, [&](CodeBase::Player::PlayerMain* main) {
            shotgun = main->GetComponentInChildren<CodeBase::Weapons::Shotgun>()->transform();
            shotgun->SetLocalPosition(glm::vec3(0.0f));
            shotgun->gameObject()->SetActive(activeAtLoad);
        });
        rig.main->GetWeaponChanger()->ChangeWeapons(WeaponEnum::shotgun);
        rig.Frames(30);
        // A constructed sway eases the shotgun from the holder's origin toward its rest pose, more
        // than 1 away, and half a second takes it well past 0.5. Without one it stays at length 0,
        // although the weapon change shows it in both cases.
        EXPECT_EQ(glm::length(shotgun->localPosition()) > 0.5f, activeAtLoad);
    }
}

}  // namespace
