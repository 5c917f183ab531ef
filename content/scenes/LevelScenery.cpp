#include "content/scenes/LevelScenery.h"

#include "content/scenes/LevelScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/architecture/GameLayers.h"

namespace content {

using engine::GameObject;
using engine::PrimitiveType;

namespace {

const glm::vec4 kGrass{0.36f, 0.45f, 0.26f, 1.0f};
const glm::vec4 kAsphalt{0.23f, 0.23f, 0.25f, 1.0f};
const glm::vec4 kLine{0.85f, 0.82f, 0.55f, 1.0f};
const glm::vec4 kBusYellow{0.93f, 0.70f, 0.12f, 1.0f};
const glm::vec4 kGlass{0.16f, 0.22f, 0.30f, 1.0f};
const glm::vec4 kTyre{0.08f, 0.08f, 0.09f, 1.0f};
const glm::vec4 kSandbag{0.62f, 0.55f, 0.40f, 1.0f};
const glm::vec4 kCrate{0.52f, 0.36f, 0.20f, 1.0f};
const glm::vec4 kBark{0.36f, 0.26f, 0.17f, 1.0f};
const glm::vec4 kLeaves{0.20f, 0.38f, 0.18f, 1.0f};
const glm::vec4 kFence{0.45f, 0.42f, 0.38f, 1.0f};

GameObject* Shape(const char* name, engine::Transform* parent, PrimitiveType mesh, const glm::vec4& color,
                  const glm::vec3& position, const glm::vec3& scale, const glm::vec3& euler = glm::vec3(0.0f)) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(position);
    g->transform()->SetLocalEulerAngles(euler);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return g;
}

// A box the player and the zombies walk around.
void Solid(const char* name, engine::Transform* parent, const glm::vec4& color, const glm::vec3& position,
           const glm::vec3& size, float yaw = 0.0f) {
    auto* g = Shape(name, parent, PrimitiveType::Cube, color, position, size, {0.0f, yaw, 0.0f});
    g->SetLayer(CodeBase::Infrastructure::GameLayers::Ground);
    g->AddComponent<engine::BoxCollider>();  // unit box, scaled with its object
}

void Lighting() {
    auto* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50.0f, -35.0f, 0.0f});
    sun->AddComponent<engine::Light>()->intensity = 1.05f;
    engine::RenderSettings::ambientLight = {0.42f, 0.44f, 0.50f};
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    engine::RenderSettings::fogColor = {0.60f, 0.68f, 0.78f};
    engine::RenderSettings::fogStartDistance = 35.0f;
    engine::RenderSettings::fogEndDistance = 140.0f;
}

void GroundAndRoad(const LevelLayout& layout) {
    auto* root = GameObject::Create("Scenery");
    const float tiles = layout.groundSize / 10.0f;  // the plane mesh is 10 x 10
    Shape("Grass", root->transform(), PrimitiveType::Plane, kGrass, {0.0f, 0.0f, 0.0f}, {tiles, 1.0f, tiles});
    Shape("Road", root->transform(), PrimitiveType::Cube, kAsphalt, {layout.busPosition.x, 0.01f, 0.0f},
          {7.0f, 0.02f, layout.groundSize});
    for (float z = -layout.groundSize / 2 + 4.0f; z < layout.groundSize / 2; z += 8.0f)
        Shape("RoadLine", root->transform(), PrimitiveType::Cube, kLine, {layout.busPosition.x, 0.025f, z},
              {0.25f, 0.01f, 3.0f});
}

void BusBody(const LevelLayout& layout) {
    auto* model = GameObject::Create("BusModel");
    model->transform()->SetPosition(layout.busPosition);
    auto* t = model->transform();
    Shape("Hull", t, PrimitiveType::Cube, kBusYellow, {0.0f, 1.75f, 0.0f}, {3.0f, 2.5f, 9.0f});
    Shape("Roof", t, PrimitiveType::Cube, kBusYellow, {0.0f, 3.05f, 0.0f}, {2.8f, 0.15f, 8.8f});
    for (float side : {-1.0f, 1.0f})
        Shape("Windows", t, PrimitiveType::Cube, kGlass, {side * 1.51f, 2.35f, 0.3f}, {0.02f, 0.8f, 7.6f});
    Shape("Windscreen", t, PrimitiveType::Cube, kGlass, {0.0f, 2.3f, -4.51f}, {2.6f, 1.0f, 0.02f});
    Shape("Bumper", t, PrimitiveType::Cube, kTyre, {0.0f, 0.6f, -4.55f}, {3.0f, 0.3f, 0.15f});
    for (float side : {-1.0f, 1.0f})
        for (float z : {-3.0f, 3.0f})
            Shape("Wheel", t, PrimitiveType::Cylinder, kTyre, {side * 1.45f, 0.5f, z}, {1.0f, 0.2f, 1.0f},
                  {0.0f, 0.0f, 90.0f});
}

void Defences(const LevelLayout& layout) {
    auto* root = GameObject::Create("Barricades");
    auto* t = root->transform();
    const glm::vec3 b = layout.busPosition;
    // Sandbag walls that leave the road open in front of and behind the bus.
    for (float side : {-1.0f, 1.0f}) {
        Solid("Sandbags", t, kSandbag, b + glm::vec3(side * 7.0f, 0.5f, 0.0f), {1.2f, 1.0f, 10.0f});
        Solid("Sandbags", t, kSandbag, b + glm::vec3(side * 5.5f, 0.5f, 6.5f), {4.0f, 1.0f, 1.2f}, side * 20.0f);
    }
    const glm::vec3 crates[] = {{-12, 0.6f, -4}, {13, 0.6f, 2}, {-15, 0.6f, 14}, {10, 0.6f, -18}, {-9, 0.6f, -24}};
    for (const glm::vec3& c : crates) Solid("Crate", t, kCrate, c, {1.2f, 1.2f, 1.2f}, c.x * 7.0f);
}

void Trees(const LevelLayout& layout) {
    auto* root = GameObject::Create("Trees");
    const float edge = layout.groundSize / 2 - 8.0f;
    const glm::vec2 spots[] = {{-edge, -30}, {-edge + 6, 10}, {-edge + 2, 35}, {edge, -25}, {edge - 4, 5},
                               {edge - 1, 30}, {-20, edge}, {18, edge - 3}, {-25, -edge}, {22, -edge + 2}};
    for (glm::vec2 s : spots) {
        auto* tree = GameObject::Create("Tree", root->transform());
        tree->transform()->SetPosition({s.x, 0.0f, s.y});
        tree->SetLayer(CodeBase::Infrastructure::GameLayers::Ground);
        Shape("Trunk", tree->transform(), PrimitiveType::Cylinder, kBark, {0.0f, 2.0f, 0.0f}, {0.6f, 2.0f, 0.6f});
        Shape("Crown", tree->transform(), PrimitiveType::Sphere, kLeaves, {0.0f, 5.0f, 0.0f}, {4.0f, 4.5f, 4.0f});
        auto* trunk = tree->AddComponent<engine::CapsuleCollider>();
        trunk->SetCenter({0.0f, 2.0f, 0.0f});
        trunk->SetRadius(0.35f);
        trunk->SetHeight(4.0f);
    }
}

void Fence(const LevelLayout& layout) {
    auto* root = GameObject::Create("Fence");
    const float half = layout.groundSize / 2 - 1.0f;
    for (int i = 0; i < 4; ++i) {
        const bool alongX = i < 2;
        const float sign = i % 2 ? 1.0f : -1.0f;
        const glm::vec3 pos = alongX ? glm::vec3(0.0f, 1.0f, sign * half) : glm::vec3(sign * half, 1.0f, 0.0f);
        const glm::vec3 size = alongX ? glm::vec3(2 * half, 2.0f, 0.4f) : glm::vec3(0.4f, 2.0f, 2 * half);
        Solid("FenceSide", root->transform(), kFence, pos, size);
    }
}

}  // namespace

void AddScenery(const LevelLayout& layout) {
    Lighting();
    GroundAndRoad(layout);
    BusBody(layout);
    Defences(layout);
    Trees(layout);
    Fence(layout);
}

}  // namespace content
