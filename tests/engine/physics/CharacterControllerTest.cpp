#include <cmath>
#include <functional>

#include <glm/gtc/constants.hpp>

#include "PhysicsScene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {
constexpr float kDt = 1.0f / 60;

// A capsule 2 high, radius 0.5, standing with its feet at the object's position.
class Walker : public PhysicsScene {
protected:
    void SetUp() override {
        Ground();
        hero = GameObject::Create("Hero");
        hero->transform()->SetPosition({0, 0.2f, 0});
        cc = hero->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0});
    }
    // Walks like the player's movement does: a walk step and a gravity step each frame, the fall
    // speed never reset on the ground.
    void Walk(const glm::vec3& velocity, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            fall += Physics::gravity().y * kDt;
            flags = flags | cc->Move(velocity * kDt);
            flags = flags | cc->Move(glm::vec3(0, fall, 0) * kDt);
        }
    }
    // A 10 wide ramp centred on `x`, rising along +z from z = 1 at `degrees`, as a triangle mesh.
    void Ramp(float degrees, float x) {
        const float len = 10, h = len * std::tan(glm::radians(degrees));
        auto* g = GameObject::Create("Ramp");
        g->transform()->SetPosition({x, 0, 0});
        g->AddComponent<MeshCollider>()->SetMesh({{-5, 0, 1}, {5, 0, 1}, {5, h, 1 + len}, {-5, h, 1 + len}},
                                                 {0, 2, 1, 0, 3, 2});
    }
    glm::vec3 feet() const { return hero->transform()->position(); }

    GameObject* hero;
    CharacterController* cc;
    float fall = 0;
    CollisionFlags flags = CollisionFlags::None;
};
}  // namespace

TEST_F(Walker, StandsAndWalksOnFlatGround) {
    Walk({0, 0, 0}, 1);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.05f);
    Walk({3, 0, 0}, 2);  // with a large fall speed built up by now
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(feet().x, 6.0f, 0.05f);
    EXPECT_NEAR(feet().y, 0.0f, 0.05f);
    EXPECT_FALSE(HasFlag(flags, CollisionFlags::Sides));
}

TEST_F(Walker, ClimbsAGentleSlopeButNotASteepOne) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{30, true}, {60, false}};
    float x = -10;
    for (const auto& c : cases) {
        hero->transform()->SetPosition({x, 0, 0});
        fall = 0;
        Ramp(c.degrees, x);
        Walk({0, 0, 2}, 3);
        const float z = feet().z;
        if (c.climbs) {
            EXPECT_GT(z, 5.0f) << c.degrees;
            EXPECT_NEAR(feet().y, (z - 1) * std::tan(glm::radians(c.degrees)), 0.25f) << c.degrees;
            EXPECT_TRUE(cc->isGrounded()) << c.degrees;
        } else {
            EXPECT_LT(feet().y, 0.35f) << c.degrees << " climbed to " << feet().y;
            EXPECT_LT(z, 1.5f) << c.degrees;
        }
        x += 12;
    }
}

TEST_F(Walker, SlidesAlongAWallAndNeverPassesIt) {
    Box("Wall", {2, 1, 0}, {0.2f, 4, 40});  // face at x = 1.9
    Walk(glm::normalize(glm::vec3(1, 0, 1)) * 3.0f, 2);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_NEAR(feet().x, 1.9f - 0.5f, 0.05f);
    EXPECT_GT(feet().z, 3.0f);  // kept moving along it
    EXPECT_TRUE(cc->isGrounded());

    // One huge move straight at it: stops in front.
    const CollisionFlags f = cc->Move({50, 0, 0});
    EXPECT_TRUE(HasFlag(f, CollisionFlags::Sides));
    EXPECT_LT(feet().x, 1.9f - 0.45f);
}

TEST_F(Walker, StepsUpLowLedgesOnly) {
    struct Case {
        float height;
        bool climbs;
    } cases[] = {{0.2f, true}, {0.28f, true}, {0.5f, false}};
    float x = -15;
    for (const auto& c : cases) {
        hero->transform()->SetPosition({x, 0, 0});
        fall = 0;
        Box("Step", {x, c.height / 2, 3}, {1, c.height, 2});  // near edge at z = 2
        Walk({0, 0, 2}, 1.5f);
        if (c.climbs) {
            EXPECT_NEAR(feet().y, c.height, 0.05f) << c.height;
            EXPECT_GT(feet().z, 2.0f) << c.height;
        } else {
            EXPECT_NEAR(feet().y, 0.0f, 0.05f) << c.height;
            EXPECT_LT(feet().z, 1.55f) << c.height;
        }
        x += 6;
    }
}

TEST_F(Walker, HitsItsHeadAndFallsOffLedges) {
    Box("Ceiling", {0, 2.6f, 0}, {4, 0.2f, 4});  // underside at 2.5
    Walk({0, 0, 0}, 0.5f);
    const CollisionFlags f = cc->Move({0, 1, 0});
    EXPECT_TRUE(HasFlag(f, CollisionFlags::Above));
    EXPECT_LT(feet().y, 0.5f + 0.01f);

    hero->transform()->SetPosition({30, 5, 30});  // beyond the ground's edge
    fall = 0;
    Walk({0, 0, 0}, 0.5f);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(feet().y, 5 - 1.0f);
}

// A character standing still does not sweep again while nothing round it changes; each change
// here must still reach it: pushed out sideways, or let fall.
TEST_F(Walker, StandingStillMeetsEveryChangeRoundIt) {
    struct Case {
        const char* name;
        bool onPad;  // stands on a pad (top at y = 1) that the change takes away; else beside a box
        std::function<void(GameObject* prop, float x)> change;
        bool kinematic = false;  // the box has a kinematic body from the start
    };
    const Case cases[] = {
        {"a fixed box moved into it", false,
         [](GameObject* box, float x) {
             box->transform()->SetPosition({x + 0.65f, 1, 0});
         }},
        {"a fixed box grown into it", false,
         [](GameObject* box, float) {
             box->GetComponent<BoxCollider>()->SetSize({0.9f, 1, 1});
         }},
        {"a box made in it", false,
         [this](GameObject*, float x) {
             Box("Late", {x - 0.65f, 1, 0}, {0.5f, 1, 1});
         }},
        {"a kinematic box brought into it", false,
         [](GameObject* box, float x) {
             box->transform()->SetPosition({x + 0.65f, 1, 0});
         },
         true},
        {"its pad switched off", true, [](GameObject* pad, float) { pad->SetActive(false); }},
        {"its pad made a trigger", true,
         [](GameObject* pad, float) { pad->GetComponent<BoxCollider>()->SetTrigger(true); }},
    };
    const glm::vec3 settle(0, -0.05f, 0);
    float x = -15;
    for (const Case& c : cases) {
        // Beside: the box's face 0.1 from the capsule, near enough to count, not touching.
        GameObject* prop = c.onPad ? Box("Pad", {x, 0.5f, 0}, {2, 1, 2}) : Box("Box", {x + 0.85f, 1, 0}, {0.5f, 1, 1});
        if (c.kinematic) prop->AddComponent<Rigidbody>()->SetKinematic(true);
        hero->transform()->SetPosition({x, c.onPad ? 1.0f : 0.0f, 0});
        // Two moves a frame, as the player's: a walk that goes nowhere, then a fall.
        auto frame = [&] {
            cc->Move(glm::vec3(0.0f));
            cc->Move(settle);
        };
        for (int i = 0; i < 3; ++i) frame();
        const glm::vec3 rest = feet();
        frame();
        ASSERT_EQ(feet(), rest) << c.name << ": did not stand still";

        c.change(prop, x);
        frame();
        if (c.onPad) {
            EXPECT_LT(feet().y, rest.y - 0.04f) << c.name;
        } else {
            EXPECT_GT(std::abs(feet().x - rest.x), 0.05f) << c.name;
            EXPECT_NEAR(feet().y, rest.y, 0.01f) << c.name;
        }
        x += 6;
    }
}
