/*
 * Builds the blood burst and the two loot pickups out of components and coloured primitives. Both
 * pickups start in one shared builder, which puts the trigger and the loot component on the root
 * and returns a spinning child; the caller then hangs its shapes on that child, so they turn while
 * the trigger stays still. The loot component's record comes through a cache held by the running
 * game. Gold and spare parts are registered as templates here, while the blood burst only has its
 * build function.
 */
#include <map>
#include <memory>
#include <string>

#include "content/enemies/EnemyContent.h"
#include "engine/core/Core.h"
#include "engine/core/RuntimeRegistry.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/resources/Resources.h"
#include "game/architecture/GameLayers.h"
#include "game/data/ResourcesStaticData.h"
#include "game/defence/ItemRotator.h"
#include "game/defence/ResourceLoot.h"

namespace content::enemies {

using CodeBase::Infrastructure::GameLayers;
using CodeBase::Logic::ResourcesLoot::ResourcesStaticData;
using engine::GameObject;
using engine::PrimitiveType;

namespace {

// The records the pickup templates have read, kept by the running game and gone with it, so the
// next run reads its own files.
struct RecordCache {
    // Keyed by the resolved file, not by the path the template names; the pickups made from one
    // entry share its record.
    std::map<std::string, std::shared_ptr<const ResourcesStaticData>> byFile;
};

// The record a pickup template names, read once per file and run: pickups are made at every kill.
std::shared_ptr<const ResourcesStaticData> Record(const char* path) {
    // With no cache to be had, the record is still loaded, but afresh for each pickup.
    RecordCache* cache = engine::RuntimeRegistry::TryGet<RecordCache>();
    const std::string file = engine::Resources::File(path).string();
    if (cache) {
        auto it = cache->byFile.find(file);
        if (it != cache->byFile.end()) return it->second;
    }
    std::shared_ptr<const ResourcesStaticData> record = engine::Resources::Load<ResourcesStaticData>(path);
    // A failed load is not remembered: this pickup gets a null record and the next one tries the
    // file again.
    if (record && cache) cache->byFile.emplace(file, record);
    return record;
}

void Shape(const char* name, engine::Transform* parent, PrimitiveType mesh, const glm::vec4& color, const glm::vec3& at,
           const glm::vec3& scale, const glm::vec3& euler = glm::vec3(0.0f)) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(at);
    g->transform()->SetLocalEulerAngles(euler);
    g->transform()->SetLocalScale(scale);
    g->SetLayer(GameLayers::Pickup);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
}

// A trigger at the pickup's root, where the pickup hears it; the shape spins on a child whose z
// axis points up, so the rotator's turn about z is a turn about the vertical.
GameObject* Pickup(GameObject& root, const char* name, const char* record) {
    root.SetName(name);
    root.SetLayer(GameLayers::Pickup);
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.6f);
    // Radius 0.6 at height 0.6: the sphere reaches from the root's own level up to 1.2.
    trigger->SetCenter({0.0f, 0.6f, 0.0f});
    trigger->SetTrigger(true);
    root.AddComponent<CodeBase::Logic::ResourcesLoot::ResourceLoot>()->_resourceType = Record(record);

    auto* spinner = GameObject::Create("Spinner", root.transform());
    spinner->SetLayer(GameLayers::Pickup);
    spinner->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
    // This also lays a cylinder's y axis level, so coin and gear stand on edge and show their flat
    // sides as they turn.
    spinner->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    spinner->AddComponent<CodeBase::Logic::ResourcesLoot::ItemRotator>()->rotateSpeed = 120.0f;
    return spinner;
}

}  // namespace

void BuildBloodSplat(GameObject& root) {
    root.SetName("BloodSplat");
    auto* burst = root.AddComponent<engine::ParticleBurst>();
    burst->UsePreset(engine::ParticlePreset::Blood);
    burst->playOnEnable = true;
}

void BuildGoldPickup(GameObject& root) {
    GameObject* spinner = Pickup(root, "Gold", kGoldRecord);
    const glm::vec4 gold{0.98f, 0.78f, 0.16f, 1.0f};
    Shape("Coin", spinner->transform(), PrimitiveType::Cylinder, gold, {0.0f, 0.0f, 0.0f}, {0.5f, 0.05f, 0.5f});
    // Narrower than the coin but thicker (0.06 against 0.05 in y), so it shows on both sides
    // without flickering against the coin's own faces.
    Shape("Face", spinner->transform(), PrimitiveType::Cylinder, {1.0f, 0.9f, 0.45f, 1.0f}, {0.0f, 0.0f, 0.0f},
          {0.32f, 0.06f, 0.32f});
}

void BuildSparePartsPickup(GameObject& root) {
    GameObject* spinner = Pickup(root, "SpareParts", kSparePartsRecord);
    const glm::vec4 steel{0.58f, 0.63f, 0.70f, 1.0f};
    const glm::vec4 dark{0.30f, 0.33f, 0.38f, 1.0f};
    Shape("Gear", spinner->transform(), PrimitiveType::Cylinder, steel, {0.0f, 0.0f, 0.0f}, {0.42f, 0.06f, 0.42f});
    // Each bar runs through the centre and sticks out at both ends, so four bars at 0, 45, 90 and
    // 135 degrees make eight teeth. At 0.56 long against a 0.42 gear, each tooth shows 0.07.
    for (int i = 0; i < 4; ++i)
        Shape("Tooth", spinner->transform(), PrimitiveType::Cube, steel, {0.0f, 0.0f, 0.0f}, {0.56f, 0.1f, 0.1f},
              {0.0f, 45.0f * static_cast<float>(i), 0.0f});
    Shape("Hub", spinner->transform(), PrimitiveType::Cylinder, dark, {0.0f, 0.0f, 0.0f}, {0.14f, 0.08f, 0.14f});
}

void RegisterLootTemplates() {
    engine::Template::Register(kGoldPickup, BuildGoldPickup);
    engine::Template::Register(kSparePartsPickup, BuildSparePartsPickup);
}

}  // namespace content::enemies
