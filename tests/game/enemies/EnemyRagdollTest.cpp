// A dead zombie's ragdoll: the bone-by-name pose copy and its log, one ragdoll per zombie made in
// the frame of the death, its removal 3.5 s later, and the fall of the real templates.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EnemyWorld.h"
#include "content/enemies/ZombieBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "game/enemies/EnemyRagdoll.h"
#include "game/enemies/EnemyZombieRagdollSpawner.h"

using namespace enemytest;
using CodeBase::Enemy::EnemyRagdoll;
using CodeBase::Enemy::EnemyZombieRagdollSpawner;
using CodeBase::Infrastructure::GameLayers;
using engine::GameObject;
using engine::Transform;

namespace {

// Twenty bones: the root and nineteen below it, with their parents.
const std::vector<std::pair<std::string, std::string>> kTwentyBones = {
    {"Hips", ""},
    {"Spine", "Hips"},
    {"Chest", "Spine"},
    {"Neck", "Chest"},
    {"Head", "Neck"},
    {"Jaw", "Head"},
    {"HeadTop", "Head"},
    {"Shoulder.L", "Chest"},
    {"UpperArm.L", "Shoulder.L"},
    {"LowerArm.L", "UpperArm.L"},
    {"Hand.L", "LowerArm.L"},
    {"Shoulder.R", "Chest"},
    {"UpperArm.R", "Shoulder.R"},
    {"LowerArm.R", "UpperArm.R"},
    {"Hand.R", "LowerArm.R"},
    {"UpperLeg.L", "Hips"},
    {"LowerLeg.L", "UpperLeg.L"},
    {"Foot.L", "LowerLeg.L"},
    {"UpperLeg.R", "Hips"},
    {"LowerLeg.R", "UpperLeg.R"},
};

// The skeleton under `root`, by the names it was given; `posed` gives every bone a pose of its own,
// `rename` names some bones otherwise.
std::map<std::string, Transform*> Skeleton(GameObject* root, bool posed,
                                           const std::map<std::string, std::string>& rename = {}) {
    std::map<std::string, Transform*> bones;
    for (std::size_t i = 0; i < kTwentyBones.size(); ++i) {
        const auto& [name, parent] = kTwentyBones[i];
        Transform* above = parent.empty() ? root->transform() : bones.at(parent);
        auto it = rename.find(name);
        auto* g = GameObject::Create(it == rename.end() ? name : it->second, above);
        const float f = static_cast<float>(i);
        // The zombie's bones stand in a pose of their own; the ragdoll's all in one plain step.
        if (posed) {
            g->transform()->SetLocalPosition({0.03f * f - 0.2f, 0.2f + 0.01f * f, 0.05f * std::sin(f)});
            g->transform()->SetLocalEulerAngles({7.0f * f, 11.0f * f - 40.0f, 3.0f * f});
        } else {
            g->transform()->SetLocalPosition({0.0f, 0.25f, 0.0f});
        }
        bones[name] = g->transform();
    }
    return bones;
}

void ExpectSamePose(const Transform* a, const Transform* b, const std::string& what) {
    EXPECT_LT(glm::distance(a->position(), b->position()), 1e-4f) << what;
    EXPECT_GT(std::abs(glm::dot(a->rotation(), b->rotation())), 1.0f - 1e-5f) << what;
}

// A joint's pivot (the origin of its bone) as the bone above saw it when the joint was made.
struct Pivot {
    Transform* bone;
    Transform* above;
    glm::vec3 inAbove;
};
float Stretch(const std::vector<Pivot>& pivots) {
    float worst = 0.0f;
    for (const Pivot& p : pivots)
        worst = std::max(worst, glm::distance(p.bone->position(), p.above->TransformPoint(p.inAbove)));
    return worst;
}

class Ragdoll : public EnemyWorld {
protected:
    Ragdoll() { RunContext(); }

    // A real zombie, constructed and sized as the wave manager does it, that has walked a while.
    EnemyZombie* Walker(ZombieType type, const glm::vec3& at, float yaw = 0.0f) {
        auto* g = engine::Object::Instantiate(engine::Template(content::enemies::ZombiePath(type)), at,
                                              Transform::FromEuler({0, yaw, 0}));
        auto* z = g->GetComponent<EnemyZombie>();
        z->Construct(wallet, &staticData);
        z->Init(0.0f, 0.0f, 3.0f, 0.7f);
        return z;
    }
    std::vector<EnemyRagdoll*> Ragdolls() const { return rt.FindObjectsOfType<EnemyRagdoll>(); }
    // The bones' names as the copy logs them, in the order it logs them.
    static std::vector<std::string> Logged(const engine::LogCapture& log, const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (std::find(names.begin(), names.end(), e.text) != names.end()) out.push_back(e.text);
        return out;
    }
};

// A zombie of twenty bones dies: the copy logs the nineteen below the root, depth first, and gives
// each ragdoll bone its namesake's world pose; a bone without a namesake is still logged, but the
// bones below it are neither logged nor moved, and the two roots stay where they were.
TEST_F(Ragdoll, CopiesThePoseBoneByNameAndLogsEveryBoneItVisits) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> renamedInRagdoll;
        std::vector<std::string> unmoved;  // ragdoll bones keeping their template pose
    } cases[] = {
        {"every name in the ragdoll", {}, {}},
        {"the left upper arm named otherwise", {{"UpperArm.L", "Arm.L"}}, {"UpperArm.L", "LowerArm.L", "Hand.L"}},
        {"a leaf named otherwise", {{"Foot.L", "Boot.L"}}, {"Foot.L"}},
    };
    std::vector<std::string> names;
    for (const auto& [name, parent] : kTwentyBones) names.push_back(name);

    for (const auto& c : cases) {
        const std::string path = std::string("Test/Ragdoll ") + c.what;
        engine::Template::Register(path, [&c](GameObject& root) {
            auto bones = Skeleton(&root, false, c.renamedInRagdoll);
            root.AddComponent<EnemyRagdoll>()->ragdollRootBone = bones.at("Hips");
        });
        auto* zombie = GameObject::Create("Zombie");
        zombie->transform()->SetPositionAndRotation({2.0f, 0.0f, 3.0f}, Transform::FromEuler({0, 30, 0}));
        auto zombieBones = Skeleton(zombie, true);
        auto* health = zombie->AddComponent<EnemyHealth>();
        health->healthAmountMax = 10.0f;
        auto* spawner = zombie->AddComponent<EnemyZombieRagdollSpawner>();
        spawner->ragdollPrefab = path;
        spawner->originalRootBone = zombieBones.at("Hips");
        Frames(1);

        engine::LogCapture log;
        health->TakeDamage(10.0f);
        std::vector<EnemyRagdoll*> made = Ragdolls();
        ASSERT_EQ(made.size(), 1u) << c.what;
        Transform* ragdoll = made[0]->transform();

        // Depth first in child order; a renamed bone's subtree is cut off below it.
        std::vector<std::string> expected;
        for (std::size_t i = 1; i < kTwentyBones.size(); ++i) {
            std::string up = kTwentyBones[i].second;
            bool cut = false;
            for (; !up.empty(); up = std::find_if(kTwentyBones.begin(), kTwentyBones.end(), [&](const auto& b) {
                                         return b.first == up;
                                     })->second)
                if (c.renamedInRagdoll.count(up)) cut = true;
            if (!cut) expected.push_back(kTwentyBones[i].first);
        }
        std::vector<std::string> depthFirst;
        std::function<void(Transform*)> walk = [&](Transform* t) {
            for (int i = 0; i < t->childCount(); ++i) {
                const std::string& n = t->GetChild(i)->gameObject()->name();
                if (std::find(expected.begin(), expected.end(), n) != expected.end()) depthFirst.push_back(n);
                walk(t->GetChild(i));
            }
        };
        walk(zombieBones.at("Hips"));
        EXPECT_EQ(Logged(log, names), depthFirst) << c.what;
        if (c.renamedInRagdoll.empty()) {
            EXPECT_EQ(depthFirst.size(), 19u);
        }

        // The ragdoll's root stands where the spawner put it, with its root bone in template pose.
        ExpectSamePose(ragdoll, zombie->transform(), std::string(c.what) + ": ragdoll root");
        Transform* ragdollHips = ragdoll->Find("Hips");
        EXPECT_LT(glm::distance(ragdollHips->position(), ragdoll->TransformPoint({0, 0.25f, 0})), 1e-4f) << c.what;
        for (std::size_t i = 1; i < kTwentyBones.size(); ++i) {
            const std::string& name = kTwentyBones[i].first;
            const bool unmoved = std::find(c.unmoved.begin(), c.unmoved.end(), name) != c.unmoved.end();
            // Found by walking the ragdoll's own tree, under whatever name it carries there.
            std::function<Transform*(Transform*)> find = [&](Transform* t) -> Transform* {
                for (int k = 0; k < t->childCount(); ++k) {
                    Transform* child = t->GetChild(k);
                    const std::string& n = child->gameObject()->name();
                    auto r = c.renamedInRagdoll.find(name);
                    if (n == name || (r != c.renamedInRagdoll.end() && n == r->second)) return child;
                    if (Transform* below = find(child)) return below;
                }
                return nullptr;
            };
            Transform* bone = find(ragdoll);
            ASSERT_NE(bone, nullptr) << c.what << ": " << name;
            if (unmoved) {
                EXPECT_LT(glm::distance(bone->localPosition(), glm::vec3(0, 0.25f, 0)), 1e-5f)
                    << c.what << ": " << name;
                EXPECT_GT(std::abs(bone->localRotation().w), 1.0f - 1e-6f) << c.what << ": " << name;
            } else {
                ExpectSamePose(bone, zombieBones.at(name), std::string(c.what) + ": " + name);
            }
        }
        Frames(1);
        for (EnemyRagdoll* r : Ragdolls()) engine::Object::Destroy(r->gameObject());
        Frames(1);
    }
}

// However often a death is announced (three hits in the frame of the death), one ragdoll comes, in
// that frame, while the zombie is still there; it takes the zombie's place, turn and size, and the
// zombie is gone at the end of the frame.
TEST_F(Ragdoll, OneRagdollPerZombieMadeInTheFrameOfItsDeath) {
    EnemyZombie* z = Walker(ZombieType::zSoldier_02, {1.0f, 0.0f, 2.0f}, 40.0f);
    Frames(45);
    const engine::Ref<GameObject> zombie = z->gameObject();
    int deaths = 0;
    z->EnemyHealth->OnInstanceDead.Subscribe([&deaths] { ++deaths; });
    const glm::vec3 at = z->transform()->position();
    const glm::quat turn = z->transform()->rotation();

    for (int i = 0; i < 3; ++i) z->EnemyHealth->TakeDamage(1000.0f);
    EXPECT_EQ(deaths, 3);
    std::vector<EnemyRagdoll*> made = Ragdolls();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_TRUE(zombie);
    EXPECT_TRUE(zombie->destroyPending());
    Transform* ragdoll = made[0]->transform();
    EXPECT_LT(glm::distance(ragdoll->position(), at), 1e-5f);
    EXPECT_GT(std::abs(glm::dot(ragdoll->rotation(), turn)), 1.0f - 1e-6f);
    EXPECT_LT(glm::distance(ragdoll->localScale(), glm::vec3(0.7f)), 1e-6f);
    EXPECT_TRUE(z->GetComponent<EnemyZombieRagdollSpawner>()->isSpawned);

    // Every bone and part of the zombie's skeleton finds its namesake in its pose of the moment.
    std::function<void(Transform*, Transform*)> compare = [&](Transform* from, Transform* to) {
        for (int i = 0; i < from->childCount(); ++i) {
            Transform* bone = from->GetChild(i);
            Transform* twin = to->Find(bone->gameObject()->name());
            ASSERT_NE(twin, nullptr) << bone->gameObject()->name();
            ExpectSamePose(twin, bone, bone->gameObject()->name());
            compare(bone, twin);
        }
    };
    compare(z->transform()->Find("Hips"), ragdoll->Find("Hips"));

    Frames(1);
    EXPECT_FALSE(zombie);
    EXPECT_EQ(Ragdolls().size(), 1u);
}

// Gone 3.5 s of game time after the death, whether it came to rest or is still falling.
TEST_F(Ragdoll, IsRemovedThreeAndAHalfSecondsAfterTheDeath) {
    struct Case {
        const char* what;
        bool ground;
        float timeScale;
        int framesToGo;  // of 0.25 s
    } cases[] = {
        {"resting on the ground", true, 1.0f, 14},
        {"at half speed", true, 0.5f, 28},
        {"falling with nothing below", false, 1.0f, 14},
    };
    for (const auto& c : cases) {
        if (!c.ground) engine::Object::Destroy(rt.FindGameObject("Ground"));
        EnemyZombie* z = Walker(ZombieType::zombieDef_01, {0.0f, 0.0f, 0.0f});
        Frames(1);
        engine::Time::timeScale = c.timeScale;
        Kill(z);
        const engine::Ref<EnemyRagdoll> ragdoll = Ragdolls().at(0);
        rt.RunFrames(c.framesToGo - 1, 0.25f);
        EXPECT_TRUE(ragdoll) << c.what;
        rt.Frame(0.25f);
        EXPECT_FALSE(ragdoll) << c.what;
        engine::Time::timeScale = 1.0f;
    }
}

// Every family's ragdoll is the zombie's body on the ragdoll layer with eleven bodies (pelvis,
// chest, head, upper and lower arms, thighs, shins), each with its colliders and a joint to the
// nearest body above; the spine, neck, hands and feet ride on the body above them. Killed
// mid-stride, it falls as one, its bones held at their joints all the way, and comes to rest lying
// on the ground where the zombie fell.
TEST_F(Ragdoll, FallsAsOneAndLands) {
    const ZombieType types[] = {ZombieType::zombieDef_01, ZombieType::zSoldier_02, ZombieType::zBuilder_03,
                                ZombieType::fireman_01};
    const std::vector<std::string> withBodies = {"Hips",       "Chest",      "Head",       "UpperArm.L",
                                                 "LowerArm.L", "UpperArm.R", "LowerArm.R", "UpperLeg.L",
                                                 "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"};
    const std::vector<std::string> riding = {"Spine", "Neck", "Hand.L", "Hand.R", "Foot.L", "Foot.R"};
    for (ZombieType type : types) {
        const std::string what = CodeBase::Data::NameOf(type);
        EnemyZombie* z = Walker(type, {0.0f, 0.0f, 0.0f});
        Frames(50);  // walking towards the player
        ASSERT_GT(glm::length(z->transform()->position()), 0.5f) << what << ": it walked";
        const glm::vec3 fellAt = z->transform()->position();
        Kill(z);
        EnemyRagdoll* ragdoll = Ragdolls().at(0);
        const engine::Ref<GameObject> alive = ragdoll->gameObject();

        // Each joint's pivot, seen from the body above, as the death left it.
        std::vector<Pivot> pivots;
        std::vector<std::string> bodies;
        for (engine::Joint* j : ragdoll->GetComponentsInChildren<engine::Joint>()) {
            ASSERT_NE(j->connectedBody(), nullptr) << what;
            EXPECT_EQ(j->connectedBody(), j->gameObject()->parentObject()->GetComponentInParent<engine::Rigidbody>())
                << what << ": " << j->gameObject()->name();
            Transform* above = j->connectedBody()->transform();
            pivots.push_back({j->transform(), above, above->InverseTransformPoint(j->transform()->position())});
        }
        for (engine::Rigidbody* b : ragdoll->GetComponentsInChildren<engine::Rigidbody>()) {
            bodies.push_back(b->gameObject()->name());
            EXPECT_NE(b->GetComponent<engine::Collider>(), nullptr) << what << ": " << b->gameObject()->name();
            EXPECT_EQ(b->gameObject()->layer(), GameLayers::Ragdoll) << what;
        }
        std::sort(bodies.begin(), bodies.end());
        std::vector<std::string> expectedBodies = withBodies;
        std::sort(expectedBodies.begin(), expectedBodies.end());
        EXPECT_EQ(bodies, expectedBodies) << what;
        EXPECT_EQ(pivots.size(), 10u) << what;
        // A riding bone keeps the place on its parent that the death gave it.
        std::vector<Pivot> rides;
        for (const std::string& name : riding) {
            std::function<Transform*(Transform*)> find = [&](Transform* t) -> Transform* {
                for (int k = 0; k < t->childCount(); ++k) {
                    Transform* child = t->GetChild(k);
                    if (child->gameObject()->name() == name) return child;
                    if (Transform* below = find(child)) return below;
                }
                return nullptr;
            };
            Transform* bone = find(ragdoll->transform());
            ASSERT_NE(bone, nullptr) << what << ": " << name;
            EXPECT_EQ(bone->gameObject()->GetComponent<engine::Rigidbody>(), nullptr) << what << ": " << name;
            Transform* above = bone->parent();
            rides.push_back({bone, above, above->InverseTransformPoint(bone->position())});
        }

        float worstStretch = 0.0f;
        for (int f = 0; f < 200; ++f) {  // 3.33 s
            Frames(1);
            worstStretch = std::max(worstStretch, Stretch(pivots));
        }
        ASSERT_TRUE(alive) << what;
        // Lengths and speeds below are a person's; the body is built larger than one.
        const float size = content::enemies::kBodySize;
        // The knees give a little when the body drops onto them; a bone set loose, or joined in
        // another pose than the death's, would be off by far more.
        EXPECT_LT(worstStretch, 0.15f * size) << what << ": the bones stay joined";
        EXPECT_LT(Stretch(pivots), 0.03f * size) << what << ": at rest, joint to joint";
        EXPECT_LT(Stretch(rides), 1e-4f) << what << ": the spine, neck, hands and feet rode along";
        for (engine::Rigidbody* b : ragdoll->GetComponentsInChildren<engine::Rigidbody>()) {
            const glm::vec3 p = b->transform()->position();
            const std::string bone = what + ": " + b->gameObject()->name();
            EXPECT_GT(p.y, -0.02f) << bone << ": above the ground";
            EXPECT_LT(p.y, 0.45f * size) << bone << ": lying down";
            EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(fellAt.x, fellAt.z)), 1.6f * size) << bone;
            EXPECT_LT(glm::length(b->velocity()), 0.3f * std::sqrt(size)) << bone << ": at rest";
        }
        engine::Object::Destroy(ragdoll->gameObject());
        Frames(1);
    }
}

// A ragdoll is scenery: shots, projectiles, zombies and the player pass through it; the ground and
// the bus hold it.
TEST_F(Ragdoll, BlocksNeitherShotsNorZombiesNorThePlayer) {
    using engine::Physics;
    for (int layer : {GameLayers::Player, GameLayers::Enemy, GameLayers::Pickup, GameLayers::Projectile, 0})
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(GameLayers::Ragdoll, layer)) << layer;
    for (int layer : {GameLayers::Ground, GameLayers::Bus, GameLayers::Ragdoll})
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(GameLayers::Ragdoll, layer)) << layer;

    EnemyZombie* z = Walker(ZombieType::zombieDef_01, {0.0f, 0.0f, 0.0f});
    Frames(1);
    Kill(z);
    Frames(120);
    ASSERT_EQ(Ragdolls().size(), 1u);
    // The rifle's shot mask: everything it stops at.
    const engine::LayerMask shot = engine::LayerMask::Of(0) | engine::LayerMask::Of(GameLayers::Ground) |
                                   engine::LayerMask::Of(GameLayers::Enemy) | engine::LayerMask::Of(GameLayers::Bus);
    const glm::vec3 hips = Ragdolls()[0]->transform()->Find("Hips")->position();
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(hips + glm::vec3(0, 2, 0), {0, -1, 0}, hit, 10.0f, shot));
    EXPECT_EQ(hit.collider.get()->gameObject()->name(), "Ground");
    EXPECT_TRUE(
        Physics::Raycast(hips + glm::vec3(0, 2, 0), {0, -1, 0}, hit, 10.0f, engine::LayerMask::Of(GameLayers::Ragdoll)))
        << "it is there to be missed";
}

// A template that cannot be made, or is no ragdoll, costs one error per zombie and leaves nothing.
TEST_F(Ragdoll, ABrokenTemplateIsReportedOncePerZombie) {
    engine::Template::Register("Test/Not a ragdoll", [](GameObject& root) { root.SetName("Not a ragdoll"); });
    const char* templates[] = {"Test/Nowhere", "Test/Not a ragdoll"};
    for (const char* path : templates) {
        EnemyZombie* z = Walker(ZombieType::zombieDef_01, {0.0f, 0.0f, 0.0f});
        z->GetComponent<EnemyZombieRagdollSpawner>()->ragdollPrefab = path;
        Frames(1);
        engine::LogCapture log;
        Kill(z);
        Kill(z);
        Frames(1);
        EXPECT_EQ(log.ErrorCount(), 1) << path;
        EXPECT_EQ(rt.FindGameObject("Not a ragdoll"), nullptr) << path;
        EXPECT_TRUE(Ragdolls().empty()) << path;
    }
}

}  // namespace
