/*
 * Fires small, fast bullets at thin walls to check that continuous detection catches what discrete
 * steps jump over, for solid bodies and for triggers. Each test places walls and a bullet through
 * the ThinWall fixture, steps the runtime in fixed 0.02 s frames, then reads the bullet's position
 * or the shared log of trigger calls. Distances follow from speed times step, so start points,
 * speeds and frame counts depend on each other. Later tests cover a ball rolling on the floor and
 * a mode switched in flight.
 */
#include "PhysicsScene.h"

using namespace engine;
using physics_test::PhysicsScene;
using physics_test::TriggerLog;

namespace {
using Lines = std::vector<std::string>;
constexpr float kStep = 0.02f;
constexpr int kBulletLayer = 12;
constexpr int kGhostLayer = 13;

// A 5 cm wall across the z axis at z = 0 and bullets the size of a turret's, flying along +z.
class ThinWall : public PhysicsScene {
protected:
    GameObject* Wall(const std::string& name, float z, int layer = 0) {
        auto* wall = Box(name, {0, 0, z}, {4, 4, 0.05f}, layer);
        // Walls and bullets write to the same log, so one contact gives two lines and their
        // relative order can be compared.
        wall->AddComponent<TriggerLog>()->log = &calls;
        return wall;
    }

    Rigidbody* Bullet(float z, float speed, CollisionDetectionMode mode, bool trigger) {
        auto* g = GameObject::Create("Bullet");
        g->SetLayer(kBulletLayer);
        g->transform()->SetPosition({0, 0, z});
        auto* sphere = g->AddComponent<SphereCollider>();
        sphere->SetRadius(0.05f);
        sphere->SetTrigger(trigger);
        g->AddComponent<TriggerLog>()->log = &calls;
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetMass(0.05f);
        // Without gravity the path stays on the z axis, and an unhindered bullet is at start +
        // speed * 0.02 * steps.
        rb->SetUseGravity(false);
        rb->SetCollisionDetectionMode(mode);
        rb->SetVelocity({0, 0, speed});
        return rb;
    }
};
}  // namespace

// Start points are chosen so that no discrete step lands inside the wall: a discrete bullet only
// gets through by skipping it.
TEST_F(ThinWall, AContinuousBodyAtTurretSpeedStopsAtTheWallADiscreteOneSkipsIt) {
    struct Case {
        const char* what;
        float start, speed;
        CollisionDetectionMode mode;
        int wallLayer;
        bool stopped;
    } cases[] = {
        {"discrete 80", -3.5f, 80, CollisionDetectionMode::Discrete, 0, false},
        {"discrete 150", -3.5f, 150, CollisionDetectionMode::Discrete, 0, false},
        {"continuous 80", -3.5f, 80, CollisionDetectionMode::Continuous, 0, true},
        {"continuous 150", -3.5f, 150, CollisionDetectionMode::Continuous, 0, true},
        {"continuous 120, from close by", -0.6f, 120, CollisionDetectionMode::Continuous, 0, true},
        {"continuous, wall on an ignored layer", -3.5f, 150, CollisionDetectionMode::Continuous, kGhostLayer, false},
    };
    Physics::IgnoreLayerCollision(kBulletLayer, kGhostLayer);
    for (const auto& c : cases) {
        auto* wall = Wall("Wall", 0, c.wallLayer);
        Rigidbody* rb = Bullet(c.start, c.speed, c.mode, false);
        rt.RunFrames(10, kStep);
        const float z = rb->transform()->position().z;
        if (c.stopped) {
            EXPECT_LT(z, 0.0f) << c.what << ": still on the near side";
            // Contact begins with the centre near -0.075, so -0.2 leaves a little room for a
            // rebound but fails a bullet halted early.
            EXPECT_GT(z, -0.2f) << c.what << ": stopped at the wall, not before it";
            EXPECT_LT(rb->velocity().z, 1.0f) << c.what << ": the wall took its speed";
        } else {
            EXPECT_GT(z, 5.0f) << c.what << ": went through";
        }
        EXPECT_TRUE(calls.empty()) << c.what << ": solids against solids are no trigger contacts";
        Object::Destroy(wall);
        Object::Destroy(rb->gameObject());
        // Destroyed objects go at the end of a frame; this zero-length one clears them so the next
        // case doesn't meet the old wall.
        rt.Frame(0.0f);
    }
}

TEST_F(ThinWall, ATriggerBulletHearsTheWallItPassedThroughAndThePairEndsNextStep) {
    Wall("Wall", 0);
    Rigidbody* rb = Bullet(-3.5f, 100, CollisionDetectionMode::Continuous, true);
    rt.Frame(kStep);
    // The first step ends at -1.5, well short of the wall.
    EXPECT_TRUE(calls.empty());
    rt.Frame(kStep);  // -1.5 to 0.5: through the wall
    EXPECT_EQ(calls, (Lines{"Wall enter Bullet", "Bullet enter Wall"}));
    EXPECT_GT(rb->transform()->position().z, 0.4f) << "a trigger is not stopped";
    // This step runs from 0.5 to 2.5 and no longer meets the wall, so the pair ends although the
    // bullet was never inside it at the end of a step.
    rt.Frame(kStep);
    EXPECT_EQ(calls, (Lines{"Wall enter Bullet", "Bullet enter Wall", "Wall exit Bullet", "Bullet exit Wall"}));
    rt.RunFrames(5, kStep);
    // Further steps must neither repeat the enter nor send a second exit.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(ThinWall, ADiscreteTriggerBulletMissesTheWall) {
    Wall("Wall", 0);
    Rigidbody* rb = Bullet(-3.5f, 100, CollisionDetectionMode::Discrete, true);
    // The steps end at -1.5, 0.5, 2.5, 4.5 and 6.5, none of them touching the wall.
    rt.RunFrames(5, kStep);
    EXPECT_GT(rb->transform()->position().z, 5.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ThinWall, PairsCrossedInOneStepAreHeardInTheOrderMetAndOnlyWhereTheMatrixAllows) {
    Wall("Far", 0.5f);  // made first: the lower id, which would come first in id order
    Wall("Ghost", 0.0f, kGhostLayer);
    Wall("Near", -0.5f);
    Physics::IgnoreLayerCollision(kBulletLayer, kGhostLayer);
    Bullet(-1.2f, 100, CollisionDetectionMode::Continuous, true);
    rt.Frame(kStep);  // -1.2 to 0.8
    EXPECT_EQ(calls, (Lines{"Near enter Bullet", "Bullet enter Near", "Far enter Bullet", "Bullet enter Far"}));
}

TEST_F(ThinWall, AHandlerThatDestroysTheBulletOnItsFirstContactIsSafe) {
    struct Consumed : Component {
        // Runs while the step's contacts are being reported, with the Far wall crossed in the same
        // step.
        void OnTriggerEnter(Collider*) override { Object::Destroy(gameObject()); }
    };
    Wall("Near", -0.5f);
    Wall("Far", 0.5f);
    Rigidbody* rb = Bullet(-1.2f, 100, CollisionDetectionMode::Continuous, true);
    rb->gameObject()->AddComponent<Consumed>();
    rt.Frame(kStep);
    EXPECT_EQ(calls.front(), "Near enter Bullet");
    rt.RunFrames(3, kStep);
    // The walls have no Rigidbody, so zero means the bullet's body has left the world.
    EXPECT_EQ(world->bodyCount(), 0);
}

TEST_F(ThinWall, AFastBallRollingOnTheFloorIsNotHeldBackByIt) {
    Ground();
    auto* ball = Ball("Ball", {0, 0.1f, 0}, 0.1f, true);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    // Lets the ball settle first, so it is already touching the floor when the fast motion starts.
    rt.RunFrames(5, kStep);
    rb->SetVelocity({20, 0, 0});  // 0.4 m a step, four times its radius
    rt.RunFrames(10, kStep);
    // Ten free steps would cover 4 m; a sweep that took the floor for an obstacle would leave the
    // ball near its start.
    EXPECT_GT(ball->transform()->position().x, 2.5f);
    EXPECT_NEAR(ball->transform()->position().y, 0.1f, 0.05f);
}

TEST_F(ThinWall, SwitchingModesOnALiveBodyTakesEffect) {
    Wall("Wall", 0);
    Rigidbody* rb = Bullet(-3.5f, 100, CollisionDetectionMode::Discrete, false);
    rt.Frame(kStep);
    // The bullet is at -1.5 and its next step would end at 0.5, so the new mode has to apply from
    // that very step.
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    rt.RunFrames(5, kStep);
    EXPECT_LT(rb->transform()->position().z, 0.0f);
}
