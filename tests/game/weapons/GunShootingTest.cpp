/*
 * Checks when the rifle fires: by held or repeated input, by aiming at an enemy, and not at all
 * while the player runs. The tests change the gun's intervals before the rig constructs the
 * player, then run an exact number of frames and compare the recorded shots. A frame lasts 1/64 s,
 * so each expected count can be worked out by hand. A shot needs the game time to be strictly past
 * the previous shot plus the interval, which adds a frame when the interval is a whole number of
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GunRig.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/PointerEventData.h"

using namespace guntest;

namespace {

// Interval and mode are captured by value, because the edit runs later, inside the rig's
// constructor, when these parameters no longer exist.
GunRig::Options Rifle(float interval, bool automatic) {
    GunRig::Options o;
    o.edit = [=](GunRig& rig) {
        rig.gun->shootCounterMax = interval;
        rig.gun->isAutoShooting = automatic;
    };
    return o;
}

TEST(GunShooting, TheFirstShotOfALevelFiresAtOnce) {
    GunRig rig;
    rig.Fire();
    ASSERT_EQ(rig.shots.size(), 1u);
    EXPECT_EQ(rig.shots[0].ammoId, AmmoId::Rifle);
    EXPECT_EQ(rig.shots[0].gun, rig.gun);
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 29);
    EXPECT_TRUE(rig.gun->GetIsShooting());
}

// Fire held: every shot comes in the first frame whose game time is past the previous shot's time
// plus the interval.
TEST(GunShooting, AutomaticFireHeldShootsAtTheFirstFramePastEachInterval) {
    for (float interval : {0.1f, 0.25f}) {
        SCOPED_TRACE(interval);
        GunRig rig(Rifle(interval, true));
        rig.flags()->SetShoot(true);
        // At 0.1 s, or 6.4 frames, shots are 7 frames apart and ten fit in 64 frames. At 0.25 s,
        // exactly 16 frames, the time only equals the limit at first, so shots are 17 apart and
        // four fit. Both stay well below the 30 rounds, so no reload gets in the way.
        rig.Frames(64);
        ASSERT_GE(rig.shots.size(), 3u);
        EXPECT_DOUBLE_EQ(rig.shots[0].time, kDt);
        for (std::size_t i = 1; i < rig.shots.size(); ++i) {
            const double due = rig.shots[i - 1].time + interval;
            EXPECT_GT(rig.shots[i].time, due) << "shot " << i;
            // One frame earlier the time was not yet past the limit, so this is the first frame
            // that could fire.
            EXPECT_LE(rig.shots[i].time - kDt, due) << "shot " << i << " came a frame late";
        }
        EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 30 - static_cast<int>(rig.shots.size()));
    }
}

TEST(GunShooting, SemiAutomaticFiresOncePerPress) {
    GunRig rig(Rifle(0.1f, false));
    rig.flags()->SetShoot(true);
    rig.Frames(128);  // two seconds held
    EXPECT_EQ(rig.shots.size(), 1u);
    rig.flags()->SetShoot(false);
    // The gun has to run a frame with the flag cleared to notice the release; clearing and setting
    // it between two frames would look like one long press.
    rig.Frames(1);
    EXPECT_FALSE(rig.gun->GetIsShooting());
    rig.flags()->SetShoot(true);
    rig.Frames(1);
    EXPECT_EQ(rig.shots.size(), 2u);

    // Pressed again before the interval: the shot waits for it, while the press is held.
    rig.flags()->SetShoot(false);
    rig.Frames(1);
    rig.flags()->SetShoot(true);
    // This is the time of the next frame, the first one that can see the new press. The second
    // shot came two frames before it, so the 6.4-frame interval is still running and the third
    // shot has to wait.
    const double pressed = engine::Time::time + kDt;
    rig.Frames(16);
    ASSERT_EQ(rig.shots.size(), 3u);
    EXPECT_GT(rig.shots[2].time, pressed);
    EXPECT_GT(rig.shots[2].time, rig.shots[1].time + 0.1f);
    EXPECT_LE(rig.shots[2].time - kDt, rig.shots[1].time + 0.1f);
}

TEST(GunShooting, RunningBlocksTheShotAndKeepsTheShootingState) {
    engine::OnScreenStick* stick = nullptr;
    GunRig::Options o;
    o.edit = [&](GunRig& rig) { rig.main->playerMovement->checkIsRunConterMax = 2 * kDt; };
    GunRig rig(o);
    // The stick is created after the rig, since engine objects need the rig's runtime.
    stick = engine::GameObject::Create("Stick")->AddComponent<engine::OnScreenStick>();
    rig.main->playerMovement->SetJoystick(stick);

    rig.Fire();
    rig.flags()->SetShoot(true);
    ASSERT_EQ(rig.shots.size(), 1u);
    ASSERT_TRUE(rig.gun->GetIsShooting());

    engine::PointerEventData push;
    push.pointerId = 0;
    push.pressPosition = {100.0f, 100.0f};
    stick->OnPointerDown(push);
    // A drag over the full radius straight up gives the strongest forward push. The run check was
    // shortened to two frames, so four are enough to be running.
    push.position = push.pressPosition + glm::vec2(0.0f, stick->radius);
    stick->OnDrag(push);
    rig.Frames(4);
    ASSERT_TRUE(rig.main->playerMovement->GetIsRun());
    // Counted only once running is confirmed, because the held flag may still have fired during
    // the frames before that.
    const std::size_t before = rig.shots.size();
    rig.Frames(64);
    EXPECT_EQ(rig.shots.size(), before) << "no shot while running";
    rig.flags()->SetShoot(false);
    rig.Frames(4);
    EXPECT_TRUE(rig.gun->GetIsShooting()) << "the clear flag is not seen while running";

    stick->OnPointerUp(push);
    rig.Frames(2);
    EXPECT_FALSE(rig.main->playerMovement->GetIsRun());
    EXPECT_FALSE(rig.gun->GetIsShooting());
}

TEST(GunShooting, AZombieHeldUnderTheCrosshairIsShotWithoutInput) {
    GunRig::Options o;
    o.edit = [](GunRig& rig) {
        rig.gun->raycastCounterMax = 0.4f;
        rig.gun->raycastRange = 50.0f;
        rig.gun->shootCounterMax = 0.25f;
    };
    GunRig rig(o);
    // The huge health keeps the target alive through all the shots.
    auto* zombie = rig.Zombie("Zombie", 10.0f, 1e6f);
    EXPECT_FLOAT_EQ(rig.gun->RaycastCounterNormalized(), 1.0f);

    // 0.4 s of aim is 25.6 frames: nothing in the first 25, a shot in the 26th.
    rig.Frames(25);
    EXPECT_TRUE(rig.shots.empty());
    EXPECT_NEAR(rig.gun->RaycastCounterNormalized(), 1.0f - 25 * kDt / 0.4f, 1e-5f);
    rig.Frames(1);
    ASSERT_EQ(rig.shots.size(), 1u);
    EXPECT_LT(zombie->GetHealthAmount(), 1e6f);
    EXPECT_LT(rig.gun->RaycastCounterNormalized(), 0.0f);
    // After 26 frames the value is 1 - 26 / 25.6, about -0.016. The limit of one frame's share of
    // the aim time, about -0.039, shows that the counter does not go on falling.
    EXPECT_GT(rig.gun->RaycastCounterNormalized(), -kDt / 0.4f - 1e-5f) << "stops within a frame below 0";
    EXPECT_FALSE(rig.gun->GetIsShooting()) << "auto-fire leaves the input's state alone";

    // On at the fire interval while the zombie stays there: 0.25 s is 16 frames and a bit.
    rig.Frames(34);
    EXPECT_EQ(rig.shots.size(), 3u);

    // Looking away resets the full aim time.
    rig.Face(90.0f);
    // A single frame without the target is enough to lose all the aim gathered so far.
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.gun->RaycastCounterNormalized(), 1.0f);
    rig.Face(0.0f);
    const std::size_t before = rig.shots.size();
    // The fire interval has long passed by then, so only the restarted aim time holds the shot
    // back.
    rig.Frames(25);
    EXPECT_EQ(rig.shots.size(), before);
    rig.Frames(1);
    EXPECT_EQ(rig.shots.size(), before + 1);
}

TEST(GunShooting, TheAimTestReachesOnlyEnemiesWithinItsRange) {
    struct Case {
        const char* what;
        int layer;
        float distance;
        bool fires;
    };
    const Case cases[] = {
        {"a zombie within range", GameLayers::Enemy, 40.0f, true},
        {"a zombie beyond range", GameLayers::Enemy, 60.0f, false},
        {"a wall", 0, 10.0f, false},
        {"the bus", GameLayers::Bus, 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunRig::Options o;
        o.edit = [](GunRig& rig) {
            rig.gun->raycastCounterMax = 0.25f;
            rig.gun->raycastRange = 50.0f;
        };
        GunRig rig(o);
        // The target is a plain block without health even in the zombie cases, so the aim test has
        // to go by the layer alone. The wall and the bus stand well inside the range, which leaves
        // the layer as the reason they draw no fire.
        rig.Block("Target", c.layer, c.distance);
        // Twice the aim time of 16 frames, so a target that counts has time to be shot.
        rig.Frames(32);
        EXPECT_EQ(!rig.shots.empty(), c.fires);
    }
}

TEST(GunShooting, AutoFireAndFireByInputShareOneInterval) {
    GunRig::Options o;
    o.edit = [](GunRig& rig) {
        // With no aim time, auto-fire is ready from the first frame, just like the held input.
        // Sharing one interval, they fire in frames 1, 18, 35 and 52, and the next shot would fall
        // in frame 69. Separate intervals would give more than four.
        rig.gun->raycastCounterMax = 0.0f;
        rig.gun->raycastRange = 50.0f;
        rig.gun->shootCounterMax = 0.25f;
    };
    GunRig rig(o);
    rig.Zombie("Zombie", 10.0f, 1e6f);
    rig.flags()->SetShoot(true);
    rig.Frames(64);  // one second: four intervals
    EXPECT_EQ(rig.shots.size(), 4u);
}

}  // namespace
