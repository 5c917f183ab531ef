#include <array>
#include <string>

#include "content/enemies/EnemyContent.h"
#include "content/enemies/ZombieBody.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/architecture/GameLayers.h"
#include "game/enemies/EnemyRagdoll.h"

namespace content::enemies {

using CodeBase::Enemy::ZombieType;
using CodeBase::Infrastructure::GameLayers;
using engine::GameObject;

namespace {

enum class Shape { None, Box, Sphere, Capsule };
enum class JointKind { None, Cone, Hinge };

struct ShapeOf {
    Shape shape = Shape::None;
    glm::vec3 centre{0.0f};
    glm::vec3 size{0.0f};  // box: size; sphere: x radius; capsule: x radius, y height
};

// One body and its joint to the nearest body above it, in the bone's own axes (the limbs hang
// along -y, x points to the body's right). Eleven bodies carry the whole skeleton: a bone without
// one (spine, neck, hands, feet) rides on the body above, whose colliders include its part, placed
// where the skeleton puts it. Joints sit at the bone's origin, where the skeleton puts each pivot.
struct BonePhysics {
    const char* path;  // below the ragdoll's root
    std::array<ShapeOf, 2> shapes;
    float mass;
    JointKind joint;
    glm::vec3 axis;    // cone: twist axis; hinge: the turn's axis
    glm::vec3 limits;  // cone: swing about x, swing about the third axis, twist; hinge: lower, upper
};

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// The parts of a bone that rides on its parent, in the parent's axes: the bone's offset plus the
// part's own centre.
constexpr ShapeOf kBelly{Shape::Box, {0.0f, 0.12f + 0.12f, 0.0f}, {0.4f, 0.26f, 0.22f}};
constexpr ShapeOf kNeck{Shape::Sphere, {0.0f, 0.28f + 0.04f, 0.0f}, {0.06f, 0, 0}};
constexpr ShapeOf kFist{Shape::Sphere, {0.0f, -0.28f - 0.04f, 0.0f}, {0.055f, 0, 0}};
constexpr ShapeOf kBoot{Shape::Box, {0.0f, -0.4f - 0.02f, 0.05f}, {0.14f, 0.09f, 0.27f}};

// A knee bends with a positive turn about x (the shin swings back), an elbow with a negative one
// (the forearm comes forward); limits count from the pose of the death. The chest and head joints
// stand for two bones each, so they turn as far as both did.
constexpr std::array<BonePhysics, 11> kBones{{
    {"Hips", {{{Shape::Box, {0.0f, -0.02f, 0.0f}, {0.38f, 0.2f, 0.22f}}, kBelly}}, 1.5f, JointKind::None, {}, {}},
    {"Hips/Spine/Chest",
     {{{Shape::Box, {0.0f, 0.12f, 0.0f}, {0.46f, 0.3f, 0.25f}}, kNeck}},
     1.5f,
     JointKind::Cone,
     kUp,
     {35, 25, 25}},
    {"Hips/Spine/Chest/Neck/Head",
     {{{Shape::Sphere, {0.0f, 0.13f, 0.0f}, {0.145f, 0, 0}}}},
     1.0f,
     JointKind::Cone,
     kUp,
     {40, 40, 30}},
    {"Hips/Spine/Chest/UpperArm.L",
     {{{Shape::Capsule, {0.0f, -0.15f, 0.0f}, {0.065f, 0.32f, 0}}}},
     0.8f,
     JointKind::Cone,
     kDown,
     {70, 50, 30}},
    {"Hips/Spine/Chest/UpperArm.L/LowerArm.L",
     {{{Shape::Capsule, {0.0f, -0.13f, 0.0f}, {0.05f, 0.28f, 0}}, kFist}},
     0.7f,
     JointKind::Hinge,
     kRight,
     {-110, 5, 0}},
    {"Hips/Spine/Chest/UpperArm.R",
     {{{Shape::Capsule, {0.0f, -0.15f, 0.0f}, {0.065f, 0.32f, 0}}}},
     0.8f,
     JointKind::Cone,
     kDown,
     {70, 50, 30}},
    {"Hips/Spine/Chest/UpperArm.R/LowerArm.R",
     {{{Shape::Capsule, {0.0f, -0.13f, 0.0f}, {0.05f, 0.28f, 0}}, kFist}},
     0.7f,
     JointKind::Hinge,
     kRight,
     {-110, 5, 0}},
    {"Hips/UpperLeg.L",
     {{{Shape::Capsule, {0.0f, -0.2f, 0.0f}, {0.08f, 0.42f, 0}}}},
     1.2f,
     JointKind::Cone,
     kDown,
     {70, 35, 20}},
    {"Hips/UpperLeg.L/LowerLeg.L",
     {{{Shape::Capsule, {0.0f, -0.19f, 0.0f}, {0.065f, 0.4f, 0}}, kBoot}},
     1.0f,
     JointKind::Hinge,
     kRight,
     {-5, 120, 0}},
    {"Hips/UpperLeg.R",
     {{{Shape::Capsule, {0.0f, -0.2f, 0.0f}, {0.08f, 0.42f, 0}}}},
     1.2f,
     JointKind::Cone,
     kDown,
     {70, 35, 20}},
    {"Hips/UpperLeg.R/LowerLeg.R",
     {{{Shape::Capsule, {0.0f, -0.19f, 0.0f}, {0.065f, 0.4f, 0}}, kBoot}},
     1.0f,
     JointKind::Hinge,
     kRight,
     {-5, 120, 0}},
}};

const char* FamilyName(Family family) {
    switch (family) {
        case Family::Plain:
            return "Plain";
        case Family::Soldier:
            return "Soldier";
        case Family::Builder:
            return "Builder";
        case Family::Fireman:
            return "Fireman";
    }
    return "Plain";
}

std::string PathOf(Family family) {
    return std::string("Enemies/Ragdoll/") + FamilyName(family);
}

// The shapes are given at a person's size, as the skeleton's parts are.
void AddCollider(GameObject* bone, ShapeOf b) {
    b.centre *= kBodySize;
    b.size *= kBodySize;
    switch (b.shape) {
        case Shape::None:
            break;
        case Shape::Box: {
            auto* c = bone->AddComponent<engine::BoxCollider>();
            c->SetSize(b.size);
            c->SetCenter(b.centre);
            break;
        }
        case Shape::Sphere: {
            auto* c = bone->AddComponent<engine::SphereCollider>();
            c->SetRadius(b.size.x);
            c->SetCenter(b.centre);
            break;
        }
        case Shape::Capsule: {
            auto* c = bone->AddComponent<engine::CapsuleCollider>();
            c->SetRadius(b.size.x);
            c->SetHeight(b.size.y);
            c->SetCenter(b.centre);
            break;
        }
    }
}

void AddJoint(GameObject* bone, const BonePhysics& b) {
    engine::Rigidbody* above = bone->parentObject()->GetComponentInParent<engine::Rigidbody>();
    if (b.joint == JointKind::Cone) {
        auto* j = bone->AddComponent<engine::CharacterJoint>();
        j->SetConnectedBody(above);
        j->SetAxis(b.axis);
        j->SetSwingAxis(kRight);
        j->SetSwing1Limit(b.limits.x);
        j->SetSwing2Limit(b.limits.y);
        j->SetTwistLimit(b.limits.z);
    } else if (b.joint == JointKind::Hinge) {
        auto* j = bone->AddComponent<engine::HingeJoint>();
        j->SetConnectedBody(above);
        j->SetAxis(b.axis);
        j->SetLimits(b.limits.x, b.limits.y);
        j->SetUseLimits(true);
    }
}

// The zombie's body on the ragdoll layer, with physics on its main bones; the zombie's variants of a
// family share their first variant's colours.
void BuildRagdoll(GameObject& root, Family family) {
    root.SetName(std::string("Ragdoll ") + FamilyName(family));
    root.SetLayer(GameLayers::Ragdoll);
    GameObject* hips = Skeleton(root, LookOf(family, 0), family, GameLayers::Ragdoll);
    for (const BonePhysics& b : kBones) {
        GameObject* bone = root.transform()->Find(b.path)->gameObject();
        for (const ShapeOf& shape : b.shapes) AddCollider(bone, shape);
        auto* body = bone->AddComponent<engine::Rigidbody>();
        body->SetMass(b.mass);
        body->SetAngularDrag(1.0f);  // limbs settle within the body's 3.5 s, even passing through it
        // Its limbs lying across each other cost contacts nobody sees; other ragdolls still pile up.
        body->SetCollideWithOwnHierarchy(false);
        AddJoint(bone, b);
    }
    root.AddComponent<CodeBase::Enemy::EnemyRagdoll>()->ragdollRootBone = hips->transform();
}

}  // namespace

std::string RagdollPath(ZombieType type) {
    return PathOf(FamilyOf(type));
}

void RegisterRagdollTemplates() {
    for (Family family : {Family::Plain, Family::Soldier, Family::Builder, Family::Fireman})
        engine::Template::Register(PathOf(family), [family](GameObject& root) { BuildRagdoll(root, family); });
}

}  // namespace content::enemies
