/*
 * Checks how keys, mouse buttons and touch calls become the jump, reload and shoot flags that the
 * rest of the player reads. PlayerRig builds the player and can hold back its start phase, because
 * the action map goes live in the subscribe phase while the mouse button counts only after start.
 * Input is queued and reaches the flags when frames run.
 */
#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "engine/input/InputAction.h"

using engine::KeyCode;
using playertest::PlayerRig;

namespace {

TEST(PlayerInputSystem, JumpAndReloadFollowTheirKeysWhileHeld) {
    PlayerRig rig;
    auto* flags = rig.flags();
    rig.Press(KeyCode::Space);
    rig.Press(KeyCode::R);
    // Reading a flag does not use it up: it stays true for as long as the key is down.
    for (int i = 0; i < 5; ++i) {
        rig.Frames(1);
        EXPECT_TRUE(flags->GetJump());
        EXPECT_TRUE(flags->GetReload());
    }
    rig.Release(KeyCode::Space);
    rig.Release(KeyCode::R);
    rig.Frames(1);
    EXPECT_FALSE(flags->GetJump());
    EXPECT_FALSE(flags->GetReload());
}

TEST(PlayerInputSystem, MouseButtonShootsOnlyFromTheStartPhase) {
    PlayerRig rig(false, /*start=*/false);
    auto* flags = rig.flags();
    rig.in.QueueMouseButton(0, true);
    rig.Press(KeyCode::Space);
    rig.Frames(2);
    EXPECT_FALSE(flags->GetShoot());
    EXPECT_TRUE(flags->GetJump());  // the map is live from the subscribe phase
    // The button has been down since before the start and is not pressed again, so a held button
    // is enough to shoot.
    rig.Start();
    rig.Frames(1);
    EXPECT_TRUE(flags->GetShoot());
    rig.in.QueueMouseButton(0, false);
    rig.Frames(1);
    EXPECT_FALSE(flags->GetShoot());
}

// Escape frees the cursor; the click that takes it back fires nothing until it is let go, whether
// the flags or the look see the click first.
TEST(PlayerInputSystem, TheClickThatLocksTheCursorIsNoShot) {
    for (bool lookFirst : {false, true}) {
        SCOPED_TRACE(lookFirst ? "the look updates first" : "the flags update first");
        PlayerRig rig;
        auto* flags = rig.flags();
        if (lookFirst) {
            // Enabled again, the flags update after the look.
            flags->SetEnabled(false);
            flags->SetEnabled(true);
        }
        rig.in.QueueMouseButton(0, true);
        rig.Frames(1);
        ASSERT_TRUE(flags->GetShoot());
        rig.Press(KeyCode::Escape);
        // The mouse button is still down here; freeing the cursor has to end the shot without a
        // release.
        rig.Frames(2);
        ASSERT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
        EXPECT_FALSE(flags->GetShoot()) << "held over the release of the cursor";
        rig.in.QueueMouseButton(0, false);
        rig.Frames(1);

        rig.in.QueueMouseButton(0, true);
        rig.Frames(1);
        EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
        EXPECT_FALSE(flags->GetShoot());
        // The suppression lasts as long as the press, not a set number of frames; only a release
        // and a new press shoot again.
        rig.Frames(30);
        EXPECT_FALSE(flags->GetShoot()) << "still the locking press";
        rig.in.QueueMouseButton(0, false);
        rig.Frames(1);
        EXPECT_FALSE(flags->GetShoot());
        rig.in.QueueMouseButton(0, true);
        rig.Frames(1);
        EXPECT_TRUE(flags->GetShoot());
    }
}

TEST(PlayerInputSystem, NoActionFiresBeforeTheSubscribePhase) {
    // Put together by hand instead of with PlayerRig, so that Construct is called but the
    // subscribe phase is not.
    engine::Runtime rt;
    engine::InputSystem& in = engine::InputSystem::Install(rt);
    engine::Resources::SetRoot(SB_ASSET_DIR);
    auto* go = engine::GameObject::Create("Player");
    auto* main = go->AddComponent<CodeBase::Player::PlayerMain>();
    auto* flags = go->AddComponent<CodeBase::Player::PlayerInputSystem>();
    flags->Construct(main);
    in.QueueKeyDown(KeyCode::Space);
    rt.RunFrames(2);
    EXPECT_FALSE(flags->GetJump());
    // The asset root is global, so it is put back for the tests that run after this one.
    engine::Resources::ResetRoot();
}

TEST(PlayerInputSystem, TouchModeTakesShootFromTheButtonOnly) {
    PlayerRig rig(/*mobile=*/true);
    auto* flags = rig.flags();
    rig.in.QueueMouseButton(0, true);
    rig.Frames(2);
    EXPECT_FALSE(flags->GetShoot());
    flags->SetShoot(true);
    // Letting go of the mouse must not clear a shot set by the touch button, just as pressing it
    // did not start one.
    rig.in.QueueMouseButton(0, false);
    rig.Frames(2);
    EXPECT_TRUE(flags->GetShoot());
    // An attached keyboard still jumps.
    rig.Press(KeyCode::Space);
    rig.Frames(1);
    EXPECT_TRUE(flags->GetJump());
}

TEST(PlayerInputSystem, EverySetJumpLeavesATrace) {
    PlayerRig rig(true);
    engine::LogCapture log;
    rig.flags()->SetJump(true);
    rig.flags()->SetJump(false);
    // Both calls leave a line, the one that clears the flag as well.
    EXPECT_EQ(log.Count("SetJump"), 2);
    EXPECT_FALSE(rig.flags()->GetJump());
}

TEST(PlayerInputSystem, TheMapGoesWithThePlayer) {
    PlayerRig rig;
    rig.in.QueueMouseDelta({4.0f, -3.0f});
    rig.Frames(1);
    // The mouse movement comes through unscaled, in the units it was queued in.
    EXPECT_EQ(rig.flags()->GetMouseVector(), glm::vec2(4.0f, -3.0f));
    // Without enabled actions at this point, the zero at the end would prove nothing.
    ASSERT_GT(engine::InputAction::enabledCount(), 0);
    engine::Object::Destroy(rig.player);
    // A key pressed after the player is gone runs through two frames, so an action left behind
    // would still have input to react to.
    rig.Press(KeyCode::Space);
    rig.Frames(2);
    EXPECT_EQ(engine::InputAction::enabledCount(), 0);
}

}  // namespace
