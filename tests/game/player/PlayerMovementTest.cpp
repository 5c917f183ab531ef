/*
 * Checks walking, jumping, falling, movement events and the touch run against the hero's tuning
 * values. Most tests let the player settle on the floor first, because grounding decides whether
 * it may jump and whether a forward push counts as moving. Keys are queued and take effect in the
 * next frame; two tests also call the movement's checks directly to feed them exact axis values.
 * The last ones cover the movement before its start phase and after a part it reads has been
 * destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "PlayerRig.h"
#include "engine/physics/CharacterController.h"

using engine::KeyCode;
using playertest::kDt;
using playertest::PlayerRig;
using Tuning = content::player::HeroTuning;

namespace {

TEST(PlayerMovement, WAndDWalkTheNormalisedDiagonalAtWalkingSpeed) {
    PlayerRig rig;
    rig.Settle();
    const glm::vec3 from = rig.position();
    rig.Press(KeyCode::W);
    rig.Press(KeyCode::D);
    rig.Frames(1);  // the keys are read from this frame on
    const glm::vec3 start = rig.position();
    rig.Frames(30);
    const glm::vec3 step = rig.position() - start;
    // Distance along the diagonal; each axis gets 0.7071 of it. Without normalising, both axes
    // would cover the full distance.
    const float expected = Tuning::speed * 30 * kDt;
    EXPECT_NEAR(step.x, expected * 0.70710677f, 0.05f);
    EXPECT_NEAR(step.z, expected * 0.70710677f, 0.05f);
    EXPECT_NEAR(rig.position().y, from.y, 0.05f);
    EXPECT_TRUE(rig.movement()->GetIsMove());
    EXPECT_FALSE(rig.movement()->GetIsRun());  // no run on the keyboard
}

TEST(PlayerMovement, AJumpLeavesAtSqrtOfMinusTwoGHAndPeaksAtTheJumpHeight) {
    PlayerRig rig;
    rig.Settle();
    const float groundY = rig.position().y;
    rig.Press(KeyCode::Space);
    rig.Frames(1);
    // Gravity is negative, so the product under the root is positive. This launch speed v rises v
    // squared over twice the pull, which is the jump height again. It is read right after
    // take-off, before gravity slows it.
    EXPECT_FLOAT_EQ(rig.movement()->GetVelocity().y, std::sqrt(Tuning::jumpHeight * -2.0f * Tuning::gravity));
    // Space has to be released, since a held key would jump again on landing and the final height
    // check could meet the player in the air.
    rig.Release(KeyCode::Space);
    float peak = groundY;
    for (int i = 0; i < 120; ++i) {
        rig.Frames(1);
        peak = std::max(peak, rig.position().y);
    }
    EXPECT_NEAR(peak - groundY, Tuning::jumpHeight, 0.1f);
    EXPECT_NEAR(rig.position().y, groundY, 0.05f);
    EXPECT_TRUE(rig.movement()->GetIsGrounded());
}

TEST(PlayerMovement, HoldingJumpJumpsAgainOnLanding) {
    PlayerRig rig;
    rig.Settle();
    engine::LogCapture log;
    rig.Press(KeyCode::Space);
    rig.Frames(150);
    EXPECT_GE(log.Count("True"), 2);  // one trace line per take-off
}

TEST(PlayerMovement, StandingDoesNotBuildUpFallSpeed) {
    PlayerRig rig;
    rig.Settle();
    rig.Frames(600);
    // Ten seconds have passed; if gravity added up while standing, the speed would be far beyond
    // this bound.
    EXPECT_GT(rig.movement()->GetVelocity().y, -3.0f);

    // Walking off the floor's edge then starts the fall from rest, not at ten seconds' speed.
    rig.player->transform()->SetPosition({99.8f, rig.position().y, 0.0f});
    rig.Press(KeyCode::D);
    rig.Frames(20);
    EXPECT_FALSE(rig.movement()->GetIsGrounded());
    EXPECT_GT(rig.movement()->GetVelocity().y, -6.0f);
}

TEST(PlayerMovement, MoveEventsEveryFrame) {
    PlayerRig rig;
    rig.Settle();
    int stops = 0, starts = 0, sides = 0;
    rig.movement()->OnStopMove.Subscribe([&](auto*) { ++stops; });
    rig.movement()->OnStartMove.Subscribe([&](auto*) { ++starts; });
    rig.movement()->OnSideMove.Subscribe([&](glm::vec3) { ++sides; });
    rig.Frames(10);
    // The events report a state per frame, not a change: ten idle frames raise ten stops, and five
    // frames with A raise five starts and five side moves while the stops stay at ten.
    EXPECT_EQ(stops, 10);
    EXPECT_EQ(starts, 0);
    rig.Press(KeyCode::A);
    rig.Frames(5);
    EXPECT_EQ(starts, 5);
    EXPECT_EQ(sides, 5);
    EXPECT_EQ(stops, 10);
}

TEST(PlayerMovement, ForwardOnlyCountsAsMovingOnTheGround) {
    PlayerRig rig;
    rig.Settle();
    rig.movement()->CheckIsMove({0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(rig.movement()->GetIsMove());
    rig.player->transform()->SetPosition({0.0f, 20.0f, 0.0f});
    // The grounded flag is refreshed by a frame, so moving the player up is not enough by itself.
    rig.Frames(1);
    ASSERT_FALSE(rig.movement()->GetIsGrounded());
    rig.movement()->CheckIsMove({0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(rig.movement()->GetIsMove());
    // A sideways push counts even in the air, unlike the forward one above.
    rig.movement()->CheckIsMove({0.2f, 0.0f, 0.0f});
    EXPECT_TRUE(rig.movement()->GetIsMove());
}

TEST(PlayerMovement, TheTouchRunStartsAfterALongForwardPush) {
    PlayerRig rig(/*mobile=*/true);
    auto* m = rig.movement();
    int stops = 0;
    m->OnStopMove.Subscribe([&](auto*) { ++stops; });
    // The countdown starts at 0: a push already held runs at once.
    engine::Time::deltaTime = kDt;
    m->CheckIsRun(0.0f, 0.9f);
    EXPECT_TRUE(m->GetIsRun());
    // Starting the run raises the stop event once.
    EXPECT_EQ(stops, 1);
    m->CheckIsRun(0.0f, 0.5f);
    EXPECT_FALSE(m->GetIsRun());
    // Later runs need the full countdown.
    const int frames = static_cast<int>(std::ceil(Tuning::checkIsRunConterMax / kDt));
    // One call short of the full countdown must not start a run. Of the two calls after it either
    // may do so, which leaves room for rounding in the summed time steps.
    for (int i = 0; i < frames - 1; ++i) m->CheckIsRun(0.0f, 0.9f);
    EXPECT_FALSE(m->GetIsRun());
    m->CheckIsRun(0.0f, 0.9f);
    m->CheckIsRun(0.0f, 0.9f);
    EXPECT_TRUE(m->GetIsRun());
}

TEST(PlayerMovement, NothingMovesBeforeTheStartPhase) {
    PlayerRig rig(false, /*start=*/false);
    const glm::vec3 from = rig.position();
    rig.Press(KeyCode::W);
    rig.Frames(20);
    // Exact equality also rules out falling: the player starts slightly above the floor and would
    // otherwise drop.
    EXPECT_EQ(rig.position(), from);
}

// A part of the player can be destroyed on its own (a component removed, the flags' map with it);
// the movement must stop reading it rather than touch freed memory.
TEST(PlayerMovement, APartDestroyedAloneIsNoLongerRead) {
    struct Case {
        const char* part;
        std::function<engine::Component*(PlayerRig&)> pick;
    };
    const Case cases[] = {
        {"input flags", [](PlayerRig& r) -> engine::Component* { return r.flags(); }},
        {"character controller",
         [](PlayerRig& r) -> engine::Component* {
             return r.player->GetComponent<engine::CharacterController>();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        PlayerRig rig;
        rig.Settle();
        // Both keys stay held so that the movement has reason to use its flags, move action and
        // controller in the frames after the destruction.
        rig.Press(KeyCode::W);
        rig.Press(KeyCode::Space);
        rig.Frames(2);
        engine::Component* part = c.pick(rig);
        ASSERT_NE(part, nullptr);
        engine::Object::Destroy(part);
        rig.Frames(1);
        const glm::vec3 at = rig.position();
        rig.Frames(30);  // reads the flags, the move action and the controller every frame
        if (std::string(c.part) == "character controller") {
            // Without a controller nothing can carry the player, so it stays put. For the flags
            // the test asks only that the frames run through.
            EXPECT_EQ(rig.position(), at);
        }
    }
}

}  // namespace
