/*
 * Chooses a zombie's colours and builds its body as a tree of named bones with primitive meshes
 * hung on them. LookOf turns a family and variant into a palette, and Skeleton spends that palette
 * from the hips outward, adding the family's hat and trim. Bones carry only position, rotation and
 * layer; size is applied to each offset and mesh instead of to a scaled root. The ragdoll builds
 * on this same tree, finding bones by path and repeating some of their offsets, so names, nesting
 * and measurements here must change together with its bone table.
 */
#include "content/enemies/ZombieBody.h"

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

namespace content::enemies {

using engine::GameObject;
using engine::PrimitiveType;

namespace {

// Alpha is left alone because Part reads it to decide whether to build a mesh at all.
glm::vec4 Shade(const glm::vec4& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

// Variant 0 has the plain family colours and each further one is 12% darker: variant 2 multiplies
// by 0.76, taking a red of 0.44 to about 0.33. The factor is not clamped; it is still above zero
// at variant 8 (0.04) and below zero from 9 on. Skin is the same for all.
Look LookOf(Family family, int variant) {
    const glm::vec4 skin{0.52f, 0.62f, 0.46f, 1.0f};
    const float shade = 1.0f - 0.12f * static_cast<float>(variant);
    switch (family) {
        case Family::Plain:
            // The last two colours have zero alpha, which marks them as absent: Part makes nothing
            // for them.
            return {skin,
                    Shade({0.44f, 0.47f, 0.42f, 1.0f}, shade),
                    Shade({0.26f, 0.29f, 0.34f, 1.0f}, shade),
                    {0.18f, 0.16f, 0.14f, 1.0f},
                    {0, 0, 0, 0},
                    {0, 0, 0, 0}};
        case Family::Soldier:
            return {skin,
                    Shade({0.40f, 0.43f, 0.20f, 1.0f}, shade),
                    Shade({0.58f, 0.52f, 0.34f, 1.0f}, shade),
                    {0.15f, 0.13f, 0.10f, 1.0f},
                    Shade({0.30f, 0.34f, 0.16f, 1.0f}, shade),
                    {0.24f, 0.20f, 0.12f, 1.0f}};
        case Family::Builder:
            return {skin,
                    Shade({1.00f, 0.50f, 0.06f, 1.0f}, shade),
                    Shade({0.22f, 0.30f, 0.52f, 1.0f}, shade),
                    {0.30f, 0.20f, 0.10f, 1.0f},
                    {0.98f, 0.85f, 0.10f, 1.0f},
                    {0.95f, 0.92f, 0.30f, 1.0f}};
        case Family::Fireman:
            return {skin,
                    Shade({0.80f, 0.12f, 0.08f, 1.0f}, shade),
                    Shade({0.70f, 0.10f, 0.07f, 1.0f}, shade),
                    {0.08f, 0.08f, 0.08f, 1.0f},
                    {0.62f, 0.07f, 0.05f, 1.0f},
                    {0.96f, 0.86f, 0.22f, 1.0f}};
    }
    // Reached only by a value outside the four families.
    return {};
}

namespace {

// Takes its offset in the parent bone's axes at a person's size and scales it by kBodySize. The
// bone's own scale is never set, so offsets simply add up down the tree.
GameObject* Bone(const char* name, GameObject* parent, int layer, const glm::vec3& at,
                 const glm::vec3& euler = glm::vec3(0.0f)) {
    auto* g = GameObject::Create(name, parent->transform());
    g->transform()->SetLocalPosition(at * kBodySize);
    g->transform()->SetLocalEulerAngles(euler);
    g->SetLayer(layer);
    return g;
}

// Geometry hangs below the bones so a bone's own scale never reaches the bones under it.
void Part(const char* name, GameObject* bone, PrimitiveType mesh, const glm::vec4& color, const glm::vec3& at,
          const glm::vec3& scale) {
    // No object is made at all, so a look can leave out a piece through its colour alone.
    if (color.a <= 0.0f) return;
    auto* g = GameObject::Create(name, bone->transform());
    g->transform()->SetLocalPosition(at * kBodySize);
    g->transform()->SetLocalScale(scale * kBodySize);
    // Copied from the bone, so the one layer given to Skeleton reaches every mesh.
    g->SetLayer(bone->layer());
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
}

}  // namespace

// Sets the layer on the bones and meshes but not on the root, which the caller handles. Returns
// the hips, which the ragdoll keeps as its root bone.
GameObject* Skeleton(GameObject& root, const Look& look, Family family, int layer) {
    auto* hips = Bone("Hips", &root, layer, {0.0f, 0.95f, 0.0f});
    Part("Pelvis", hips, PrimitiveType::Cube, look.trousers, {0.0f, -0.02f, 0.0f}, {0.38f, 0.2f, 0.22f});
    // The ragdoll has no body for the spine, so its kBelly box repeats this 0.12 offset on the
    // hips; kNeck does the same with the neck's 0.28 on the chest.
    auto* spine = Bone("Spine", hips, layer, {0.0f, 0.12f, 0.0f});
    Part("Belly", spine, PrimitiveType::Cube, look.shirt, {0.0f, 0.12f, 0.0f}, {0.40f, 0.26f, 0.22f});
    auto* chest = Bone("Chest", spine, layer, {0.0f, 0.26f, 0.0f});
    Part("Torso", chest, PrimitiveType::Cube, look.shirt, {0.0f, 0.12f, 0.0f}, {0.46f, 0.3f, 0.25f});
    if (family == Family::Builder) {
        // The torso is 0.25 deep, so its front lies at 0.125; a stripe 0.01 thick centred on 0.126
        // stands 0.006 proud of it.
        Part("VestStripe", chest, PrimitiveType::Cube, look.trim, {0.0f, 0.08f, 0.126f}, {0.47f, 0.05f, 0.01f});
        Part("VestStripeBack", chest, PrimitiveType::Cube, look.trim, {0.0f, 0.08f, -0.126f}, {0.47f, 0.05f, 0.01f});
    } else if (family == Family::Fireman) {
        // One band slightly wider and deeper than the torso shows all the way round, 0.005 out on
        // each side.
        Part("CoatStripe", chest, PrimitiveType::Cube, look.trim, {0.0f, 0.02f, 0.0f}, {0.47f, 0.05f, 0.26f});
    } else if (family == Family::Soldier) {
        Part("Belt", spine, PrimitiveType::Cube, look.trim, {0.0f, 0.0f, 0.0f}, {0.42f, 0.06f, 0.24f});
    }
    auto* neck = Bone("Neck", chest, layer, {0.0f, 0.28f, 0.0f});
    Part("NeckSkin", neck, PrimitiveType::Cylinder, look.skin, {0.0f, 0.04f, 0.0f}, {0.12f, 0.05f, 0.12f});
    // The 12 degrees about x bow the head forward, and skull, eyes and hat lean with it because
    // they are placed in the head's axes.
    auto* head = Bone("Head", neck, layer, {0.0f, 0.1f, 0.02f}, {12.0f, 0.0f, 0.0f});
    Part("Skull", head, PrimitiveType::Sphere, look.skin, {0.0f, 0.13f, 0.0f}, {0.28f, 0.3f, 0.28f});
    Part("EyeL", head, PrimitiveType::Sphere, {0.85f, 0.8f, 0.2f, 1.0f}, {-0.06f, 0.16f, 0.13f}, {0.05f, 0.04f, 0.03f});
    Part("EyeR", head, PrimitiveType::Sphere, {0.85f, 0.8f, 0.2f, 1.0f}, {0.06f, 0.16f, 0.13f}, {0.05f, 0.04f, 0.03f});
    if (family == Family::Soldier) {
        Part("Helmet", head, PrimitiveType::Sphere, look.hat, {0.0f, 0.2f, 0.0f}, {0.33f, 0.2f, 0.34f});
    } else if (family == Family::Builder) {
        Part("HardHat", head, PrimitiveType::Sphere, look.hat, {0.0f, 0.22f, 0.0f}, {0.32f, 0.18f, 0.32f});
        Part("HatBrim", head, PrimitiveType::Cylinder, look.hat, {0.0f, 0.2f, 0.02f}, {0.38f, 0.012f, 0.4f});
    } else if (family == Family::Fireman) {
        Part("Helmet", head, PrimitiveType::Sphere, look.hat, {0.0f, 0.21f, -0.01f}, {0.34f, 0.2f, 0.36f});
        Part("HelmetBrim", head, PrimitiveType::Cylinder, look.hat, {0.0f, 0.17f, -0.04f}, {0.42f, 0.012f, 0.5f});
    }

    for (int side = 0; side < 2; ++side) {
        // Only x is mirrored: the left side is at negative x, and everything below the shoulder
        // and hip hangs straight down its parent's axis.
        const float s = side == 0 ? -1.0f : 1.0f;
        // The turn sits on the upper arm alone; forearm and hand inherit it, so their offsets run
        // along the raised arm.
        auto* upperArm =
            Bone(side == 0 ? "UpperArm.L" : "UpperArm.R", chest, layer, {0.29f * s, 0.2f, 0.0f}, {kArmForward, 0, 0});
        Part("Sleeve", upperArm, PrimitiveType::Capsule, look.shirt, {0.0f, -0.15f, 0.0f}, {0.13f, 0.16f, 0.13f});
        auto* lowerArm = Bone(side == 0 ? "LowerArm.L" : "LowerArm.R", upperArm, layer, {0.0f, -0.3f, 0.0f});
        Part("Forearm", lowerArm, PrimitiveType::Capsule, look.skin, {0.0f, -0.13f, 0.0f}, {0.1f, 0.14f, 0.1f});
        // The ragdoll's kFist repeats this -0.28, as its kBoot does the foot's -0.4.
        auto* hand = Bone(side == 0 ? "Hand.L" : "Hand.R", lowerArm, layer, {0.0f, -0.28f, 0.0f});
        Part("Fist", hand, PrimitiveType::Sphere, look.skin, {0.0f, -0.04f, 0.0f}, {0.11f, 0.12f, 0.09f});

        auto* upperLeg = Bone(side == 0 ? "UpperLeg.L" : "UpperLeg.R", hips, layer, {0.11f * s, -0.07f, 0.0f});
        Part("Thigh", upperLeg, PrimitiveType::Capsule, look.trousers, {0.0f, -0.2f, 0.0f}, {0.16f, 0.21f, 0.16f});
        auto* lowerLeg = Bone(side == 0 ? "LowerLeg.L" : "LowerLeg.R", upperLeg, layer, {0.0f, -0.42f, 0.0f});
        Part("Shin", lowerLeg, PrimitiveType::Capsule, look.trousers, {0.0f, -0.19f, 0.0f}, {0.13f, 0.2f, 0.13f});
        auto* foot = Bone(side == 0 ? "Foot.L" : "Foot.R", lowerLeg, layer, {0.0f, -0.4f, 0.0f});
        // Down the leg, 0.95 - 0.07 - 0.42 - 0.4 puts the foot bone at 0.06. The boot's centre is
        // 0.02 lower and its half height 0.045, so the sole ends at -0.005, about level with the
        // root. Changing a leg length means moving the hips too.
        Part("Boot", foot, PrimitiveType::Cube, look.boots, {0.0f, -0.02f, 0.05f}, {0.14f, 0.09f, 0.27f});
    }
    return hips;
}

}  // namespace content::enemies
