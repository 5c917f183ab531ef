#include "PhysicsScene.h"

using namespace engine;
using physics_test::PhysicsScene;
using physics_test::TriggerLog;

namespace {
using Lines = std::vector<std::string>;

// A trigger zone at the origin and a kinematic mover that starts 5 units away.
class TriggerScene : public PhysicsScene {
protected:
    void SetUp() override {
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
        zone->AddComponent<TriggerLog>()->log = &calls;
        mover = Ball("Mover", {5, 0, 0}, 0.5f);
        mover->AddComponent<Rigidbody>()->SetKinematic(true);
        mover->AddComponent<TriggerLog>()->log = &calls;
        rt.RunFrames(2);
    }
    void Enter() {
        mover->transform()->SetPosition({0.5f, 0, 0});
        rt.RunFrames(3);
    }
    GameObject *zone, *mover;
};
}  // namespace

TEST_F(TriggerScene, EnterAndExitOnceOnBothObjects) {
    EXPECT_TRUE(calls.empty());
    Enter();
    EXPECT_EQ(calls, (Lines{"Zone enter Mover", "Mover enter Zone"}));
    rt.RunFrames(10);
    mover->transform()->SetPosition({0.9f, 0.2f, 0});  // moving inside is not a new contact
    rt.RunFrames(3);
    EXPECT_EQ(calls.size(), 2u);
    mover->transform()->SetPosition({5, 0, 0});
    rt.RunFrames(3);
    EXPECT_EQ(calls, (Lines{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"}));
}

TEST_F(TriggerScene, LeavingTheWorldEndsThePairAtOnce) {
    struct Case {
        const char* what;
        void (*leave)(GameObject* mover, Runtime& rt);
        void (*back)(GameObject* mover);
    } cases[] = {
        {"deactivate", [](GameObject* m, Runtime&) { m->SetActive(false); }, [](GameObject* m) { m->SetActive(true); }},
        {"disable collider", [](GameObject* m, Runtime&) { m->GetComponent<SphereCollider>()->SetEnabled(false); },
         [](GameObject* m) { m->GetComponent<SphereCollider>()->SetEnabled(true); }},
        {"destroy", [](GameObject* m, Runtime& rt) {
             Object::Destroy(m);
             rt.Frame(1.0f / 60);
         }, nullptr},
    };
    for (const auto& c : cases) {
        calls.clear();
        Enter();
        ASSERT_EQ(calls.size(), 2u) << c.what;
        c.leave(mover, rt);
        EXPECT_EQ(calls, (Lines{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"})) << c.what;
        rt.RunFrames(3);
        EXPECT_EQ(calls.size(), 4u) << c.what;  // no second exit
        if (c.back) {
            c.back(mover);
            rt.RunFrames(3);
            EXPECT_EQ(calls.size(), 6u) << c.what << ": coming back is a new contact";
            mover->transform()->SetPosition({5, 0, 0});
            rt.RunFrames(3);
        }
    }
}

TEST_F(TriggerScene, NeedsSomethingMovingAndRespectsTheLayerMatrix) {
    // Static collider overlapping a static trigger: never a contact.
    Box("Crate", {0, 0.5f, 0}, {1, 1, 1})->AddComponent<TriggerLog>()->log = &calls;
    rt.RunFrames(3);
    EXPECT_TRUE(calls.empty());

    mover->SetLayer(7);
    Physics::IgnoreLayerCollision(7, 0);
    Enter();
    EXPECT_TRUE(calls.empty());
    Physics::IgnoreLayerCollision(7, 0, false);
    rt.RunFrames(3);
    EXPECT_EQ(calls, (Lines{"Zone enter Mover", "Mover enter Zone"}));
}

TEST_F(PhysicsScene, BodiesAndCharactersSetOffTriggersButNotTheirOwnColliders) {
    Ground();
    auto* zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, 0, true);
    zone->AddComponent<TriggerLog>()->log = &calls;
    // A falling shell whose only collider is a trigger: it falls through everything, touching it.
    auto* shell = Ball("Shell", {0, 5, 0}, 0.2f, true);
    shell->GetComponent<SphereCollider>()->SetTrigger(true);
    shell->AddComponent<TriggerLog>()->log = &calls;
    rt.RunFrames(90);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "Zone enter Shell");
    EXPECT_EQ(calls[1], "Shell enter Zone");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Shell enter Ground"), 1);

    calls.clear();
    auto* hero = GameObject::Create("Hero");
    hero->transform()->SetPosition({6, 0.1f, 0});
    hero->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
    hero->AddComponent<BoxCollider>()->SetTrigger(true);  // own trigger: never pairs with itself
    hero->AddComponent<TriggerLog>()->log = &calls;
    auto* cc = hero->GetComponent<CharacterController>();
    for (int i = 0; i < 60; ++i) {
        cc->Move({-0.1f, -0.1f, 0});
        rt.Frame(1.0f / 60);
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Zone enter Hero"), 2);  // capsule and its box
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Hero enter Hero"), 0);
}
