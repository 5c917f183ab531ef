/*
 * Checks that Gun_Main switches the Sway on the same weapon off while the player runs and on again
 * when the run ends. The rig builds a player with a movement and a weapon under it; Run sets the
 * run flag and Frames lets the component act on it. Nothing is expected to happen until Construct
 * has handed over the PlayerMain.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Sway.h"
#include "game/weapons/Gun_Main.h"

using CodeBase::Weapons::Gun_Main;

namespace {

constexpr float kDt = 1.0f / 64.0f;

struct GunMainRig {
    engine::Runtime rt;
    CodeBase::Player::PlayerMovement* movement = nullptr;
    CodeBase::Player::PlayerMain* main = nullptr;
    engine::GameObject* weapon = nullptr;
    CodeBase::Player::Sway* sway = nullptr;
    Gun_Main* gunMain = nullptr;

    GunMainRig() {
        auto* player = engine::GameObject::Create("Player");
        movement = player->AddComponent<CodeBase::Player::PlayerMovement>();
        movement->checkIsRunConterMax = 0.0f;  // the run flag follows the test's calls at once
        main = player->AddComponent<CodeBase::Player::PlayerMain>();
        main->playerMovement = movement;
        weapon = engine::GameObject::Create("Rifle", player->transform());
        // The sway is added after Gun_Main, so it isn't on the object yet when Gun_Main is
        // created.
        gunMain = weapon->AddComponent<Gun_Main>();
        sway = weapon->AddComponent<CodeBase::Player::Sway>();
    }
    void Run(bool run) { movement->CheckIsRun(0.0f, run ? 1.0f : 0.0f); }
    void Frames(int n) { rt.RunFrames(n, kDt); }
};

TEST(Gun_Main, TheSwayRestsWhileThePlayerRunsOnceConstructed) {
    GunMainRig rig;
    rig.Run(true);
    rig.Frames(3);
    EXPECT_TRUE(rig.sway->enabled()) << "not constructed yet";

    rig.gunMain->Construct(rig.main);
    EXPECT_TRUE(rig.gunMain->GetIsStarted());
    rig.Frames(1);
    EXPECT_FALSE(rig.sway->enabled());
    rig.Frames(10);
    EXPECT_FALSE(rig.sway->enabled());
    rig.Run(false);
    rig.Frames(1);
    EXPECT_TRUE(rig.sway->enabled());
    // Rewritten every frame: a sway switched off by anything else is switched on again.
    rig.sway->SetEnabled(false);
    rig.Frames(1);
    EXPECT_TRUE(rig.sway->enabled());
}

TEST(Gun_Main, APlayerGoneFirstLeavesTheSwayAsItWas) {
    GunMainRig rig;
    rig.gunMain->Construct(rig.main);
    rig.Run(true);
    rig.Frames(1);
    ASSERT_FALSE(rig.sway->enabled());
    // Only the movement component is destroyed; the PlayerMain that refers to it stays. The sway
    // was off at that moment and must stay off, neither switched on again nor causing a crash.
    engine::Object::Destroy(rig.movement);
    rig.Frames(3);
    EXPECT_FALSE(rig.sway->enabled());
}

TEST(Gun_Main, WithoutASwayBesideItSaysSo) {
    engine::LogCapture log;
    engine::Runtime rt;
    auto* lone = engine::GameObject::Create("Lone")->AddComponent<Gun_Main>();
    lone->Construct(nullptr);
    EXPECT_TRUE(log.ContainsError("no Sway"));
    // No check follows: the frames themselves must pass with neither a sway nor a player.
    rt.RunFrames(2, kDt);
}

}  // namespace
