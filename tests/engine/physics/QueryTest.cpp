/*
 * Exercises the static Physics queries (rays, sphere overlaps, sphere checks) against small scenes
 * of boxes, balls and meshes built through the fixture. RayScene lines up three boxes along +z so
 * that masks, trigger handling and distance alone decide what a ray meets; the sphere tests build
 * their own props. Many checks query straight after a change, with no frame run in between, so the
 * queries have to reflect the objects as they stand at that moment. Where frames do run, it is to
 * show that answers stay the same or that kept results let go of destroyed objects.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsScene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {
// Both differ from layer 0, which Box uses by default, so a mask can pick out the enemy or the
// wall without the zone.
constexpr int kEnemy = 8;
constexpr int kWall = 9;

// Along +z from the origin: a trigger at z 3, an enemy at z 5, a wall at z 10.
class RayScene : public PhysicsScene {
protected:
    // Half of each depth comes off its centre, so a ray from the origin meets faces at z 2.75
    // (zone), 4.5 (enemy) and 9.5 (wall). The distances expected in the tests below rest on these
    // numbers. Only the enemy gets a body, which lets the tests tell a hit with a rigidbody from
    // one without.
    void SetUp() override {
        zone = Box("Zone", {0, 0, 3}, {2, 2, 0.5f}, 0, true);
        enemy = Box("Enemy", {0, 0, 5}, {1, 2, 1}, kEnemy);
        enemy->AddComponent<Rigidbody>()->SetKinematic(true);
        wall = Box("Wall", {0, 0, 10}, {4, 4, 1}, kWall);
    }
    GameObject *zone, *enemy, *wall;
};
}  // namespace

TEST_F(RayScene, MasksAndTriggerInteractionChooseTheHit) {
    struct Case {
        LayerMask mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        const char* expected;  // nullptr: no hit
    } cases[] = {
        {LayerMask::All(), QueryTriggerInteraction::UseGlobal, Physics::kMaxRayDistance, "Enemy"},
        {LayerMask::All(), QueryTriggerInteraction::Collide, Physics::kMaxRayDistance, "Zone"},
        {LayerMask::Of(kWall), QueryTriggerInteraction::UseGlobal, Physics::kMaxRayDistance, "Wall"},
        {LayerMask::Of(kWall) | LayerMask::Of(kEnemy), QueryTriggerInteraction::Collide, 100, "Enemy"},
        {LayerMask::Of(kWall), QueryTriggerInteraction::UseGlobal, 9.0f, nullptr},  // wall face at 9.5
        {LayerMask::None(), QueryTriggerInteraction::Collide, 100, nullptr},
        {~LayerMask::Of(kEnemy), QueryTriggerInteraction::Ignore, std::numeric_limits<float>::max(), "Wall"},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
        // Stops the test on a mismatch, because the name check below would otherwise read the
        // object of a hit that was never found.
        ASSERT_EQ(found, c.expected != nullptr) << c.mask.value;
        if (c.expected) {
            EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.mask.value;
        }
        // The overload without a RaycastHit must agree with the one that fills it in.
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers), found);
    }
    // Has to come after the table, whose UseGlobal rows expect triggers to be skipped. With the
    // setting on, the default ray stops at the zone instead of the enemy.
    Physics::SetQueriesHitTriggers(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), zone);
}

TEST_F(RayScene, HitCarriesPointNormalDistanceColliderAndBody) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.2f, 0.5f, 0}, {0, 0, 2}, hit));  // direction need not be unit
    EXPECT_NEAR(hit.point.x, 0.2f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // Distance is in world units, not multiples of the direction: with a direction of length 2 the
    // enemy's face is still 4.5 away, not 2.25.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.collider.get(), enemy->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform(), enemy->transform());
    EXPECT_EQ(hit.rigidbody.get(), enemy->GetComponent<Rigidbody>());

    // From behind, the ray meets the wall's far face at z 10.5, so 20 - 10.5 = 9.5 and the normal
    // points to +z. The hit is reused on purpose: the enemy's body from the first ray must not
    // linger in it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, -1}, hit, 100, LayerMask::Of(kWall)));
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // A zero direction gives no hit rather than an error.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(RayScene, InactiveDisabledAndMovedCollidersAreSeenAsTheyAreNow) {
    RaycastHit hit;
    enemy->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), wall);
    enemy->SetActive(true);
    // Takes the wall out of the way, leaving the enemy as the only solid collider on the line. Its
    // face is then at 7 - 0.5 = 6.5.
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    enemy->transform()->SetPosition({0, 0, 7});  // moved within the frame, before any physics step
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), enemy);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    enemy->SetActive(false);
    // The zone is still on the line, but as a trigger it does not count for a default query.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(RayScene, RaycastAllGivesEachColliderOnceNearestFirst) {
    // This object carries two colliders, each to be listed separately: the box face at 6.5 and the
    // mesh at 7. The mesh has two parallel sheets, at z 7 and 7.5, and the ray at x = y = 0.1 runs
    // through the diagonal shared by both triangles of each, yet the mesh may appear only once, at
    // its nearest point.
    Box("Mesh", {0, 0, 7}, {1, 1, 1})
        ->AddComponent<MeshCollider>()
        ->SetMesh({{-1, -1, 0},
                   {1, -1, 0},
                   {1, 1, 0},
                   {-1, 1, 0},
                   {-1, -1, 0.5f},
                   {1, -1, 0.5f},
                   {1, 1, 0.5f},
                   {-1, 1, 0.5f}},
                  {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7});
    std::vector<std::string> names;
    // Distances are compared as rounded tenths, so the zone's 2.75 becomes 27.5 and then 28.
    for (const auto& h : Physics::RaycastAll({0.1f, 0.1f, 0}, {0, 0, 1}, 100, LayerMask::All(),
                                             QueryTriggerInteraction::Collide))
        names.push_back(h.gameObject()->name() + "/" + std::to_string(std::lround(h.distance * 10)));
    EXPECT_EQ(names, (std::vector<std::string>{"Zone/28", "Enemy/45", "Mesh/65", "Mesh/70", "Wall/95"}));
}

TEST_F(PhysicsScene, OverlapSphereIsOrderedByCreationAndReportsEachCollider) {
    auto* far = Ball("Far", {3, 0, 0}, 0.5f);
    auto* near = Ball("Near", {0.5f, 0, 0}, 0.5f);
    // Added after Near's collider, so Far shows up twice with Near in between: the order follows
    // the colliders' creation, not that of their objects.
    far->AddComponent<BoxCollider>();  // a second collider on the same object
    auto* trigger = Box("Trigger", {0, 0, 0}, {1, 1, 1}, 0, true);
    Box("Outside", {10, 0, 0}, {1, 1, 1});
    Box("OtherLayer", {0, 1, 0}, {1, 1, 1}, 9);
    // Created after the others but nearer: order stays by creation, not by distance.
    Ball("Late", {0, 0, 0.2f}, 0.1f);

    auto names = [](const std::vector<Ref<Collider>>& cs) {
        std::vector<std::string> out;
        for (const auto& c : cs) out.push_back(c->gameObject()->name());
        return out;
    };
    const LayerMask mask = ~LayerMask::Of(9);
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f, mask)),
              (std::vector<std::string>{"Far", "Near", "Far", "Late"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f, mask, QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"Far", "Near", "Far", "Trigger", "Late"}));
    // Same answer after a step has rebuilt Bullet's pairs.
    rt.RunFrames(3);
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f, mask)),
              (std::vector<std::string>{"Far", "Near", "Far", "Late"}));

    Ref<Collider> one[1];
    // Four colliders match but the array holds one, so the count is capped at its size and the
    // earliest created is kept.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 3.0f, one, mask), 1);
    EXPECT_EQ(one[0].get(), far->GetComponent<SphereCollider>());
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20, 0, 0}, 1.0f, one, mask), 0);

    // OtherLayer spans y 0.5 to 1.5 and is the only collider within reach, so masking out layer 9
    // turns the answer.
    EXPECT_TRUE(Physics::CheckSphere({0, 1.2f, 0}, 0.3f));
    EXPECT_FALSE(Physics::CheckSphere({0, 1.2f, 0}, 0.3f, mask));
    // Only the trigger is there: unseen unless asked for.
    EXPECT_FALSE(Physics::CheckSphere({0, -0.4f, -0.4f}, 0.05f));
    EXPECT_TRUE(
        Physics::CheckSphere({0, -0.4f, -0.4f}, 0.05f, LayerMask::All(), QueryTriggerInteraction::Collide));
    near->SetActive(false);
    trigger->SetActive(false);
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f, mask, QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"Far", "Far", "Late"}));
}

TEST_F(PhysicsScene, SphereInsideABigColliderOverlapsIt) {
    Box("Room", {0, 0, 0}, {10, 10, 10});
    auto* mesh = GameObject::Create("Floor");
    mesh->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}},
                                                {0, 1, 2, 0, 2, 3});
    mesh->transform()->SetPosition({0, -20, 0});
    // The sphere lies wholly within the room and touches none of its faces, so the box has to
    // count as a solid volume.
    EXPECT_EQ(Physics::OverlapSphere({1, 1, 1}, 0.2f).size(), 1u);
    // The floor is a flat sheet at y -20: a centre 0.1 above it is within the 0.3 radius, one 0.5
    // above is not.
    EXPECT_TRUE(Physics::CheckSphere({0, -19.9f, 0}, 0.3f));
    EXPECT_FALSE(Physics::CheckSphere({0, -19.5f, 0}, 0.3f));
}

TEST_F(RayScene, ResultsKeptAcrossADestroyReadNull) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    // Enemy and wall, nearest first; the zone is skipped as a trigger.
    ASSERT_EQ(all.size(), 2u);
    const std::vector<Ref<Collider>> around = Physics::OverlapSphere({0, 0, 5}, 0.5f);
    ASSERT_EQ(around.size(), 1u);
    Ref<Collider> one[1];
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 5}, 0.5f, one), 1);

    // The body alone first: the collider is still there, its body is not.
    Object::Destroy(enemy->GetComponent<Rigidbody>());
    // The kept results are read only after a frame has followed the Destroy call.
    rt.Frame(1.0f / 60);
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
    EXPECT_EQ(all[0].rigidbody.get(), nullptr);
    EXPECT_EQ(hit.gameObject(), enemy);

    Object::Destroy(enemy);
    rt.Frame(1.0f / 60);
    EXPECT_EQ(hit.collider.get(), nullptr);
    EXPECT_EQ(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
    EXPECT_EQ(all[0].collider.get(), nullptr);
    EXPECT_EQ(around[0].get(), nullptr);
    EXPECT_EQ(one[0].get(), nullptr);
    // What still exists still reads.
    EXPECT_EQ(all[1].gameObject(), wall);
    // The distance is a plain number in the hit, so it outlives the collider it was measured to.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// The same sphere check asked frame after frame (a ground check) is answered again as it is now:
// each change here turns its answer.
TEST_F(PhysicsScene, ARepeatedSphereCheckSeesEveryChangeNearIt) {
    struct Case {
        const char* name;
        // Also fixes the expected result after the change, which is the opposite.
        bool before;  // the box is in the sphere at first
        // Receives the case's x, since each case works at its own place along the axis.
        std::function<void(GameObject* box, float x)> change;
        bool kinematic = false;
    };
    const Case cases[] = {
        {"a fixed box moved into it", false,
         [](GameObject* b, float x) {
             b->transform()->SetPosition({x, 0, 0});
         }},
        {"a kinematic box moved into it", false,
         [](GameObject* b, float x) {
             b->transform()->SetPosition({x, 0, 0});
         },
         true},
        {"a fixed box moved out of it", true,
         [](GameObject* b, float x) {
             b->transform()->SetPosition({x, 0, 0.85f});
         }},
        {"a fixed box grown into it", false,
         [](GameObject* b, float) {
             // Half of 1.4 is 0.7, which brings the near face from z 0.35 to 0.15, inside the 0.3
             // radius.
             b->GetComponent<BoxCollider>()->SetSize({1, 1, 1.4f});
         }},
        {"a box made in it", false,
         [this](GameObject*, float x) {
             Box("Late", {x, 0, 0}, {1, 1, 1});
         }},
        {"its box switched off", true, [](GameObject* b, float) { b->SetActive(false); }},
        {"its box made a trigger", true,
         [](GameObject* b, float) { b->GetComponent<BoxCollider>()->SetTrigger(true); }},
        {"its box moved to a layer outside the mask", true, [](GameObject* b, float) { b->SetLayer(kEnemy); }},
    };
    const LayerMask mask = LayerMask::Of(0);
    float x = -30;
    for (const Case& c : cases) {
        // Out: the box's face 0.05 beyond the sphere, near enough for the box to be looked at.
        GameObject* box = Box("Box", {x, 0, c.before ? 0.0f : 0.85f}, {1, 1, 1});
        if (c.kinematic) box->AddComponent<Rigidbody>()->SetKinematic(true);
        const glm::vec3 at(x, 0, 0);
        // Asked several times with nothing changed, so that an answer carried over from an earlier
        // call would show up as wrong after the change.
        for (int i = 0; i < 3; ++i) ASSERT_EQ(Physics::CheckSphere(at, 0.3f, mask), c.before) << c.name;
        c.change(box, x);
        EXPECT_EQ(Physics::CheckSphere(at, 0.3f, mask), !c.before) << c.name;
        // Boxes from earlier cases stay in the world; 5 units between boxes 1 wide keeps them out
        // of the next sphere.
        x += 5;
    }
}
