/*
 * Checks how pushes, gravity, contacts and hierarchy rules move a rigid body, by advancing the
 * runtime in fixed steps and comparing velocity and position with values worked out by hand. A
 * shared helper supplies spheres that float, so what moves them is the push or contact under test.
 * The table-driven tests build each case at the same place, so they destroy its objects and run a
 * zero-length frame before the next one.
 */
#include "PhysicsScene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {
// In seconds; fifty of these steps make the one second that the gravity test relies on.
constexpr float kStep = 0.02f;

Rigidbody* FloatingBody(float mass) {
    auto* g = GameObject::Create("Body");
    g->AddComponent<SphereCollider>();
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(false);
    return rb;
}
}  // namespace

// Force and Acceleration act over the step, so their change in velocity carries a factor of kStep,
// while Impulse and VelocityChange do not. Force and Impulse are divided by mass, the other two
// ignore it. For amount 10 and mass 2 this gives 0.1, 0.2, 5 and 10; the last row gives 4000 *
// 0.02 / 0.5 = 160.
TEST_F(PhysicsScene, ForceActsOverOneStepImpulseAtOnce) {
    struct Case {
        ForceMode mode;
        float amount, mass, dv;
    } cases[] = {
        {ForceMode::Force, 10, 2, 10 * kStep / 2},
        {ForceMode::Acceleration, 10, 2, 10 * kStep},
        {ForceMode::Impulse, 10, 2, 10.0f / 2},
        {ForceMode::VelocityChange, 10, 2, 10},
        {ForceMode::Force, 4000, 0.5f, 4000 * kStep / 0.5f},
    };
    for (const auto& c : cases) {
        auto* rb = FloatingBody(c.mass);
        rb->AddForce({0, 0, c.amount}, c.mode);
        rt.Frame(kStep);  // exactly one fixed step
        EXPECT_NEAR(rb->velocity().z, c.dv, 1e-3f * c.dv) << static_cast<int>(c.mode);
        // The new velocity already moves the body within the same step: 0.1 * 0.02 = 0.002 for the
        // first row.
        EXPECT_NEAR(rb->transform()->position().z, c.dv * kStep, 1e-3f) << "pose written back";
        rt.Frame(kStep);
        EXPECT_NEAR(rb->velocity().z, c.dv, 1e-3f * c.dv) << "a force lasts one step";
        Object::Destroy(rb->gameObject());
        rt.Frame(0.0f);
    }
}

TEST_F(PhysicsScene, KinematicBodiesIgnoreForcesAndGravityPullsDynamicOnes) {
    auto* rb = FloatingBody(1);
    rb->SetKinematic(true);
    // Must be dropped, not stored: if it were kept, the body would be 100 units per second faster
    // once it turns dynamic below.
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    rb->SetUseGravity(true);
    rt.RunFrames(10, kStep);
    EXPECT_EQ(rb->transform()->position(), glm::vec3(0.0f));
    rb->SetKinematic(false);
    rt.RunFrames(50, kStep);  // one second
    EXPECT_NEAR(rb->velocity().y, Physics::gravity().y, 0.01f);
    // Velocity is updated before position, so 50 steps cover 0.02 * 0.02 * (50 * 51 / 2) = 0.51
    // times gravity instead of 0.5; the tolerance has to leave room for that.
    EXPECT_NEAR(rb->transform()->position().y, 0.5f * Physics::gravity().y, 0.15f);
}

// Strength is force * (1 - distance / radius): 10 * (1 - 2 / 4) = 5 and 10 * (1 - 1 / 4) = 7.5.
// The upwards value lowers only the point that gives the direction: with 2, the push runs from (0,
// -2, 0) to (2, 0, 0), a diagonal, while its strength stays 5 as measured from the true centre.
TEST_F(PhysicsScene, ExplosionPushesAwayFromTheCentreFallingOffWithDistance) {
    struct Case {
        glm::vec3 body;
        float upwards;
        glm::vec3 dv;  // force 10, radius 4, velocity change
    } cases[] = {
        {{2, 0, 0}, 0, {5, 0, 0}},
        {{0, 0, -1}, 0, {0, 0, -7.5f}},
        {{0, 0, 5}, 0, {0, 0, 0}},  // out of reach
        {{2, 0, 0}, 2, {5 * 0.70710678f, 5 * 0.70710678f, 0}},
        {{0, 0, 0}, 0, {0, 10, 0}},  // at the centre: straight up, full force
    };
    for (const auto& c : cases) {
        auto* rb = FloatingBody(3);
        rb->transform()->SetPosition(c.body);
        rb->AddExplosionForce(10, {0, 0, 0}, 4, c.upwards, ForceMode::VelocityChange);
        // Read without running a frame, since a velocity change has to show at once.
        const glm::vec3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.dv.x, 1e-4f);
        EXPECT_NEAR(v.y, c.dv.y, 1e-4f);
        EXPECT_NEAR(v.z, c.dv.z, 1e-4f);
        Object::Destroy(rb->gameObject());
        rt.Frame(0.0f);
    }
    // In Force mode the same push is spread over a step and scaled by mass.
    auto* rb = FloatingBody(2);
    rb->transform()->SetPosition({2, 0, 0});
    rb->AddExplosionForce(100, {0, 0, 0}, 4, 0);
    rt.Frame(kStep);
    EXPECT_NEAR(rb->velocity().x, 50 * kStep / 2, 1e-4f);
}

TEST_F(PhysicsScene, BodiesLandOnCollidersAndFollowTeleports) {
    Ground();
    auto* ball = Ball("Ball", {0, 3, 0}, 0.5f, true);
    rt.RunFrames(120, kStep);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    // The move must reach the simulated body too, or the next step would write the old x back.
    ball->transform()->SetPosition({5, 3, 0});
    rt.RunFrames(120, kStep);
    EXPECT_NEAR(ball->transform()->position().x, 5.0f, 0.05f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(world->bodyCount(), 1);
}

TEST_F(PhysicsScene, RemovingABodyLeavesItsCollidersStatic) {
    auto* ball = Ball("Ball", {0, 3, 0}, 0.5f, true);
    rt.RunFrames(5, kStep);
    // Only the component goes, while the ball is still in mid-air, so a collider left attached to
    // a moving body would show as further falling.
    Object::Destroy(ball->GetComponent<Rigidbody>());
    rt.Frame(0);
    const float y = ball->transform()->position().y;
    rt.RunFrames(10, kStep);
    EXPECT_EQ(ball->transform()->position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
}

// Two overlapping spheres push apart unless they share a hierarchy and one of them keeps out of its
// own; bodies of two hierarchies meet whatever either says.
TEST_F(PhysicsScene, BodiesKeepingOutOfTheirOwnHierarchyPassThroughItOnly) {
    struct Case {
        const char* what;
        bool sameRoot;
        bool firstCollides, secondCollides;
        bool pushedApart;
    } cases[] = {
        {"one hierarchy, both collide", true, true, true, true},
        {"one hierarchy, one keeps out", true, false, true, false},
        {"one hierarchy, both keep out", true, false, false, false},
        {"two hierarchies, both keep out", false, false, false, true},
    };
    for (const auto& c : cases) {
        auto* root = GameObject::Create("Root");
        auto* a = FloatingBody(1);
        auto* b = FloatingBody(1);
        a->transform()->SetParent(root->transform());
        if (c.sameRoot) b->transform()->SetParent(a->transform());
        // Both flags are set before a frame runs, so no step can separate the pair under the wrong
        // rule.
        b->transform()->SetPosition({0.3f, 0, 0});
        a->SetCollideWithOwnHierarchy(c.firstCollides);
        b->SetCollideWithOwnHierarchy(c.secondCollides);
        rt.RunFrames(20, kStep);
        const float apart = glm::distance(a->transform()->position(), b->transform()->position());
        if (c.pushedApart) EXPECT_GT(apart, 0.5f) << c.what;
        else EXPECT_NEAR(apart, 0.3f, 1e-4f) << c.what;
        Object::Destroy(root);
        // Needed for the case with two hierarchies, where destroying the root does not reach this
        // body.
        Object::Destroy(b->gameObject());
        rt.Frame(0.0f);
    }
}
