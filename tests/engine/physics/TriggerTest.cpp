/*
 * Moves objects in and out of trigger zones and compares the logged enter and exit calls, in
 * order, with what each side should hear. TriggerScene covers one zone and one mover, including
 * pairs ended by deactivation or by layer rules. TriggerOrder builds several movers in a chosen
 * order and adds EnterAction handlers that change the scene in the middle of delivery. Moves to a
 * transform are followed by frames before the log is read, because pairs are found during a
 * physics step.
 */
#include <functional>

#include "PhysicsScene.h"

using namespace engine;
using physics_test::PhysicsScene;
using physics_test::TriggerLog;

namespace {
using Lines = std::vector<std::string>;

// A trigger zone at the origin and a kinematic mover that starts 5 units away.
class TriggerScene : public PhysicsScene {
protected:
    // The mover needs a body, since two static colliders never form a pair; kinematic keeps it
    // where the test puts it. The frames at the end let the scene settle with the two apart, so
    // the log starts empty.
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
    // One pair gives two lines, the zone's first.
    EXPECT_EQ(calls, (Lines{"Zone enter Mover", "Mover enter Zone"}));
    rt.RunFrames(10);
    mover->transform()->SetPosition({0.9f, 0.2f, 0});  // moving inside is not a new contact
    rt.RunFrames(3);
    // At x 0.9 the sphere of radius 0.5 still overlaps the zone, which ends at x 1.
    EXPECT_EQ(calls.size(), 2u);
    mover->transform()->SetPosition({5, 0, 0});
    rt.RunFrames(3);
    EXPECT_EQ(calls, (Lines{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"}));
}

TEST_F(TriggerScene, LeavingTheWorldEndsThePairAtOnce) {
    struct Case {
        const char* what;
        void (*leave)(GameObject* mover, Runtime& rt);
        // Null where nothing can be brought back. That case must stay last, because the mover is
        // shared by the cases and is gone after it.
        void (*back)(GameObject* mover);
    } cases[] = {
        {"deactivate", [](GameObject* m, Runtime&) { m->SetActive(false); },
         [](GameObject* m) { m->SetActive(true); }},
        {"disable collider",
         [](GameObject* m, Runtime&) { m->GetComponent<SphereCollider>()->SetEnabled(false); },
         [](GameObject* m) { m->GetComponent<SphereCollider>()->SetEnabled(true); }},
        {"destroy",
         [](GameObject* m, Runtime& rt) {
             Object::Destroy(m);
             // Destroying needs a frame to take effect, whereas the other two ways end the pair
             // inside the call itself.
             rt.Frame(1.0f / 60);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        calls.clear();
        Enter();
        ASSERT_EQ(calls.size(), 2u) << c.what;
        c.leave(mover, rt);
        // Checked before further frames run, so the exits must already have been delivered. The
        // mover hears its exit as well, although it has just been switched off.
        EXPECT_EQ(calls,
                  (Lines{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"}))
            << c.what;
        rt.RunFrames(3);
        EXPECT_EQ(calls.size(), 4u) << c.what;  // no second exit
        if (c.back) {
            c.back(mover);
            rt.RunFrames(3);
            EXPECT_EQ(calls.size(), 6u) << c.what << ": coming back is a new contact";
            // Takes the mover out again so that Enter starts a new pair in the next case; the
            // exits this logs are cleared there.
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
    // The zone is on layer 0, so the mover can now stand inside it unnoticed.
    Physics::IgnoreLayerCollision(7, 0);
    Enter();
    EXPECT_TRUE(calls.empty());
    Physics::IgnoreLayerCollision(7, 0, false);
    // The mover has not moved since Enter; lifting the rule is enough to start the pair.
    rt.RunFrames(3);
    EXPECT_EQ(calls, (Lines{"Zone enter Mover", "Mover enter Zone"}));

    // A layer change alone, with nothing moving, counts too.
    Physics::IgnoreLayerCollision(7, 0);
    rt.RunFrames(3);
    // Two enters and two exits so far. Each change from here on adds two lines, so indexes 2, 4
    // and 6 are the zone's line of each.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2], "Zone exit Mover");
    // Layer 0 is not ignored against itself, so the pair starts again; going back to 7 ends it.
    mover->SetLayer(0);
    rt.RunFrames(3);
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[4], "Zone enter Mover");
    mover->SetLayer(7);
    rt.RunFrames(3);
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[6], "Zone exit Mover");
}

TEST_F(PhysicsScene, BodiesAndCharactersSetOffTriggersButNotTheirOwnColliders) {
    Ground();
    auto* zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, 0, true);
    zone->AddComponent<TriggerLog>()->log = &calls;
    // A falling shell whose only collider is a trigger: it falls through everything, touching it.
    auto* shell = Ball("Shell", {0, 5, 0}, 0.2f, true);
    // A trigger is not held up by the ground but still pairs with it, and the body is what makes
    // the pair with a static collider possible.
    shell->GetComponent<SphereCollider>()->SetTrigger(true);
    shell->AddComponent<TriggerLog>()->log = &calls;
    rt.RunFrames(90);
    // More than two lines are expected, since the shell goes on to leave the zone and meet the
    // ground. The zone spans y 0 to 2 and is reached first.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "Zone enter Shell");
    EXPECT_EQ(calls[1], "Shell enter Zone");
    // The ground has no log, so the shell's line is the one trace of that pair.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Shell enter Ground"), 1);

    calls.clear();
    auto* hero = GameObject::Create("Hero");
    hero->transform()->SetPosition({6, 0.1f, 0});
    hero->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
    hero->AddComponent<BoxCollider>()->SetTrigger(true);  // own trigger: never pairs with itself
    hero->AddComponent<TriggerLog>()->log = &calls;
    auto* cc = hero->GetComponent<CharacterController>();
    // Sixty moves of 0.1 take the hero from x 6 to about 0, inside the zone's range of -1 to 1.
    // The downward part presses it onto the ground as it walks.
    for (int i = 0; i < 60; ++i) {
        cc->Move({-0.1f, -0.1f, 0});
        rt.Frame(1.0f / 60);
    }
    // Pairs are kept per collider, not per object, so a hero with two colliders enters twice.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Zone enter Hero"), 2);  // capsule and its box
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Hero enter Hero"), 0);
}

namespace {
// Runs `action` from its object's trigger enter, after the TriggerLog added before it has logged.
class EnterAction : public Component {
public:
    // May be left empty or reset to null, which turns the handler off without removing the
    // component.
    std::function<void(GameObject* self, Collider* other)> action;
    void OnTriggerEnter(Collider* other) override {
        if (action) action(gameObject(), other);
    }
};

// A zone and movers that log their trigger calls, all made by the test in the order it needs.
class TriggerOrder : public PhysicsScene {
protected:
    GameObject* Zone(const std::string& name, const glm::vec3& at) {
        auto* z = Box(name, at, {2, 2, 2}, 0, true);
        // The log goes on before any EnterAction, so the enter is written down before the action
        // can change the scene.
        z->AddComponent<TriggerLog>()->log = &calls;
        return z;
    }
    GameObject* Mover(const std::string& name, const glm::vec3& at, bool character = false) {
        auto* m = GameObject::Create(name);
        m->transform()->SetPosition(at);
        if (character) {
            // A character needs neither a sphere nor a Rigidbody: the controller itself sets off
            // triggers.
            m->AddComponent<CharacterController>()->SetHeight(1.0f);
        } else {
            m->AddComponent<SphereCollider>()->SetRadius(0.3f);
            m->AddComponent<Rigidbody>()->SetKinematic(true);
        }
        m->AddComponent<TriggerLog>()->log = &calls;
        return m;
    }
};
}  // namespace

TEST_F(TriggerOrder, EventsComeAfterTheStepExitsFirstThenByThePairsIds) {
    // Creation order matters in this test: Z, A, B, C gives rising ids, and enters in the same
    // step are delivered in that order.
    auto* zone = Zone("Z", {0, 0, 0});
    auto* a = Mover("A", {5, 0, 0});
    auto* b = Mover("B", {5, 0, 2});
    auto* c = Mover("C", {5, 0, -2});
    rt.RunFrames(2);
    ASSERT_TRUE(calls.empty());

    // Moved in reverse order: the order of delivery is the pairs', not the moves'.
    c->transform()->SetPosition({0.5f, 0, 0.5f});
    a->transform()->SetPosition({-0.5f, 0, -0.5f});
    // A single step, so that both enters fall into one batch and their order means something.
    rt.Frame(1.0f / 50);
    EXPECT_EQ(calls, (Lines{"Z enter A", "A enter Z", "Z enter C", "C enter Z"}));

    // One leaves as another comes in, in the same step: the exit comes first although its pair's
    // ids are the higher.
    calls.clear();
    b->transform()->SetPosition({0, 0.5f, 0});
    c->transform()->SetPosition({5, 0, -2});
    rt.Frame(1.0f / 50);
    EXPECT_EQ(calls, (Lines{"Z exit C", "C exit Z", "Z enter B", "B enter Z"}));

    // The zone's own handler takes A away while B's pair is still to be told: B's enter goes on,
    // and A's exit follows it. A never heard of its pair, so it hears no exit either.
    calls.clear();
    zone->AddComponent<EnterAction>()->action = [a](GameObject*, Collider* other) {
        if (other->gameObject() == a) a->SetActive(false);
    };
    // Both leave first so that they can enter together below, this time with the handler in place.
    // The lines from leaving are thrown away.
    for (auto* m : {a, b}) m->transform()->SetPosition({20, 0, 0});
    rt.Frame(1.0f / 50);
    calls.clear();
    a->transform()->SetPosition({0, 0, 0.5f});
    b->transform()->SetPosition({0, 0, -0.5f});
    rt.Frame(1.0f / 50);
    // The handler runs right after "Z enter A" is logged and switches A off, so "A enter Z" is
    // skipped. B's two lines follow, and the exit is told to Z alone, which did hear the enter.
    EXPECT_EQ(calls, (Lines{"Z enter A", "Z enter B", "B enter Z", "Z exit A"}));
    rt.RunFrames(3);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(TriggerOrder, HandlersMayDestroyMoveOrDeactivateAnything) {
    // Expected when the change takes effect after delivery: a destroyed object lives until later
    // in the frame, and a moved one until the next step finds it gone, so both sides hear enter
    // and exit.
    const Lines both{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"};
    // Expected when the pair ends inside the zone's handler, by deactivating or disabling: the
    // mover's turn has not come, so it hears neither call.
    const Lines zoneOnly{"Zone enter Mover", "Zone exit Mover"};
    struct Case {
        const char* what;
        bool zoneActs;  // else the mover's handler acts
        bool character;
        void (*act)(GameObject* self, Collider* other);
        const Lines* expected;
    } cases[] = {
        {"a pickup destroys itself", true, false, [](GameObject* self, Collider*) { Object::Destroy(self); },
         &both},
        {"a zombie destroys the bullet", true, false,
         [](GameObject*, Collider* other) { Object::Destroy(other->gameObject()); }, &both},
        {"a bullet destroys itself", false, false, [](GameObject* self, Collider*) { Object::Destroy(self); },
         &both},
        {"the zone deactivates the mover", true, false,
         [](GameObject*, Collider* other) { other->gameObject()->SetActive(false); }, &zoneOnly},
        {"the zone disables the mover's collider", true, false,
         [](GameObject*, Collider* other) { other->SetEnabled(false); }, &zoneOnly},
        {"the zone deactivates itself", true, false,
         [](GameObject* self, Collider*) { self->SetActive(false); }, &zoneOnly},
        {"the zone throws the mover out", true, false,
         [](GameObject*, Collider* other) {
             other->transform()->Translate({0, 10, 0}, Space::World);
         },
         &both},
        {"the zone moves the player", true, true,
         [](GameObject*, Collider* other) {
             other->GetComponent<CharacterController>()->Move({0, 10, 0});
         },
         &both},
        {"the mover steps back out", false, false,
         [](GameObject* self, Collider*) {
             self->transform()->Translate({0, 10, 0}, Space::World);
         },
         &both},
    };
    float x = 0;
    for (const auto& c : cases) {
        // Cases sit 20 units apart because one that destroys an object leaves the other standing
        // in its place, where it must not meet the next pair.
        x += 20;
        calls.clear();
        // Refs rather than raw pointers, so that the check below can tell whether a handler has
        // destroyed one of them.
        const Ref<GameObject> zone = Zone("Zone", {x, 0, 0});
        const Ref<GameObject> mover = Mover("Mover", {x + 5, 0, 0}, c.character);
        (c.zoneActs ? zone : mover)->AddComponent<EnterAction>()->action = c.act;
        rt.RunFrames(2);
        mover->transform()->SetPosition({x, 0, 0.3f});
        // Enough frames for the enter, the handler's change and the exit that follows from it.
        rt.RunFrames(5);
        EXPECT_EQ(calls, *c.expected) << c.what;
        // With one of the two destroyed there is no pair left to start again.
        if (!zone || !mover) continue;
        // Whatever is left is still in order: back in, the pair starts again.
        for (GameObject* g : {zone.get(), mover.get()}) {
            g->SetActive(true);
            // Undoes whatever the case switched off, without having to know which it was.
            for (Collider* col : g->GetComponents<Collider>()) col->SetEnabled(true);
            // Without this the handler would act again and end the new pair as well.
            if (auto* act = g->GetComponent<EnterAction>()) act->action = nullptr;
        }
        calls.clear();
        // Brings back a mover that was thrown 10 units up; one that stayed inside just shifts.
        mover->transform()->SetPosition({x, 0, -0.3f});
        rt.RunFrames(3);
        EXPECT_EQ(calls, (Lines{"Zone enter Mover", "Mover enter Zone"})) << c.what;
        Object::Destroy(zone.get());
        Object::Destroy(mover.get());
        rt.Frame(1.0f / 60);
    }
}
