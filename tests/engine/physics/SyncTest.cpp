#include "PhysicsScene.h"

using namespace engine;
using physics_test::PhysicsScene;

// However a collider's world pose changes (its own transform, a parent's, a body's step), the next
// query sees it where it is now.
TEST_F(PhysicsScene, QueriesSeeEveryWayAColliderMoves) {
    struct Case {
        const char* what;
        // Builds under `root` (at the origin) a 1-unit box ending up at z 10, then moves it.
        void (*move)(GameObject* root, Runtime& rt);
        float distance;  // of the first hit along +z from the origin; 0: none
    } cases[] = {
        {"the box itself",
         [](GameObject* root, Runtime&) {
             root->transform()->GetChild(0)->SetPosition({0, 0, 5});
         },
         4.5f},
        {"its parent",
         [](GameObject* root, Runtime&) {
             root->transform()->SetPosition({0, 0, -3});
         },
         6.5f},
        {"its parent turns",
         [](GameObject* root, Runtime&) {
             root->transform()->SetLocalEulerAngles({0, 180, 0});
         },
         0.0f},
        {"its parent grows",
         [](GameObject* root, Runtime&) {
             root->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
         },
         4.75f},
        {"its parent is a body that moves",
         [](GameObject* root, Runtime& rt) {
             auto* body = root->AddComponent<Rigidbody>();
             body->SetUseGravity(false);
             rt.Frame(1.0f / 50);
             body->SetVelocity({0, 0, -5});
             rt.RunFrames(50, 1.0f / 50);  // one second
             body->SetVelocity({0, 0, 0});
         },
         4.5f},
    };
    for (const auto& c : cases) {
        auto* root = GameObject::Create("Root");
        auto* box = Box("Box", {0, 0, 10}, {1, 1, 1});
        box->transform()->SetParent(root->transform());
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit)) << c.what;
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f) << c.what;
        c.move(root, rt);
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit);
        EXPECT_EQ(found, c.distance > 0) << c.what;
        if (found) {
            EXPECT_NEAR(hit.distance, c.distance, 0.05f) << c.what;
        }
        Object::Destroy(root);
        rt.Frame(1.0f / 60);
    }
}

TEST_F(PhysicsScene, AColliderMovedUnderABodyBelongsToIt) {
    auto* enemy = GameObject::Create("Enemy");
    enemy->transform()->SetPosition({0, 0, 5});
    auto* body = enemy->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    auto* armour = Box("Armour", {0, 0, 5}, {1, 1, 1});
    auto bodyHit = [] {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
        return hit.rigidbody.get();
    };
    EXPECT_EQ(bodyHit(), nullptr);
    armour->transform()->SetParent(enemy->transform());
    EXPECT_EQ(bodyHit(), body);
    // It moves with the body now.
    enemy->transform()->SetPosition({0, 0, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    armour->transform()->SetParent(nullptr);
    EXPECT_EQ(bodyHit(), nullptr);
    // The body goes; the armour, no longer under it, does not care.
    Object::Destroy(enemy);
    rt.Frame(1.0f / 60);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), armour);
}
