#include "content/scenes/LevelScene.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "content/ContentPaths.h"
#include "content/defence/Towers.h"
#include "content/player/PlayerContent.h"
#include "content/scenes/LevelScenery.h"
#include "content/scenes/MobileControls.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/WaveTableText.h"
#include "content/ui/Hud.h"
#include "content/ui/LevelCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/SceneContext.h"
#include "engine/nav/NavigationSceneSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/GameRunner.h"
#include "game/architecture/LevelServices.h"
#include "game/architecture/LocalDiContainer.h"
#include "game/architecture/SaveTrigger.h"
#include "game/architecture/Test.h"
#include "game/defence/AmmoShop.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/LoseGameManager.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/CSVReader.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/ui/AmmoUI.h"
#include "game/ui/BusActiveHPBarUI.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/DamageIndicator.h"
#include "game/ui/DamageIndicatorUI.h"
#include "game/ui/HealUI.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/NotificationPanel.h"
#include "game/ui/UIActive.h"
#include "game/ui/UI_ObjectiveItem.h"
#include "game/weapons/ActionPanel.h"

namespace content {

using engine::GameObject;
using namespace CodeBase;
using Infrastructure::GameLayers;

namespace {

template <class T>
T* Child(GameObject* parent, const char* name) {
    return GameObject::Create(name, parent->transform())->AddComponent<T>();
}

// A trigger box that only the player's character reaches (the layer's collision row).
engine::BoxCollider* PlayerZone(GameObject* zone, const glm::vec3& size) {
    zone->SetLayer(GameLayers::PlayerZone);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return box;
}

void Ground(const LevelLayout& layout) {
    auto* ground = GameObject::Create("Ground");
    ground->SetLayer(GameLayers::Ground);
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({layout.groundSize, 1.0f, layout.groundSize});
}

// The mesh is walked on the ground only; buildings, wrecks, barricades and the bus are solid.
void Navigation(const LevelLayout& layout) {
    auto* own = GameObject::Create("Navigation")->AddComponent<engine::NavigationSceneSettings>();
    own->settings.walkableLayers = engine::LayerMask::Of(GameLayers::Ground);
    own->settings.obstacleLayers = engine::LayerMask::Of(GameLayers::Obstacle) | engine::LayerMask::Of(GameLayers::Bus);
    own->settings.maxAgents = layout.crowdCapacity;
}

void Player(const LevelLayout& layout) {
    player::AddPlayer(nullptr, layout.playerStart);
}

// The level canvas is the "UI/Canvas" template; its builder lays its pieces out in their order.
void Canvas() {
    ui::AddLevelCanvas();
}

void LevelHub(const LevelLayout& layout) {
    auto* root = GameObject::Create("LevelServices");
    auto* hub = root->AddComponent<Infrastructure::LevelServices>();
    // The wallet sits under the hub so the finder registers it as a progress reader and writer.
    hub->ResourcesService = Child<Logic::ResourcesLoot::ResourcesService>(root, "ResourcesService");
    hub->LoseGameManager = Child<Logic::LoseGameManager>(root, "LoseGameManager");
    hub->ActionPanel = Child<Weapons::ActionPanel>(root, "ActionPanel");
    // The bar's slots: the rifle, the shotgun, the launcher; the fourth puts the weapons away.
    hub->ActionPanel->slot1WeaponEnum = Weapons::WeaponEnum::M16_Gun;
    hub->ActionPanel->slot2WeaponEnum = Weapons::WeaponEnum::shotgun;
    hub->ActionPanel->slot3WeaponEnum = Weapons::WeaponEnum::granadeLauncher;
    hub->NotificationPanel = Child<UI::NotificationPanel>(root, "NotificationPanel");
    // The reader cuts its text into cells as it wakes, which is after the scene is built.
    hub->CsvReader = Child<Logic::CSVReader>(root, "CSVReader");
    hub->CsvReader->textAssetData = LoadWaveTable(layout.waveTable);
    auto* waves = Child<Enemy::Spawners::EnemySpawnerManager>(root, "EnemySpawnerManager");
    waves->randomSpawnX = layout.randomSpawnX;
    waves->randomSpawnZ = layout.randomSpawnZ;
    waves->endAllWaveTimeCounter = layout.endAllWaveTimeCounter;
    waves->nextWaveBecameTime = layout.nextWaveBecameTime;
    hub->EnemySpawnerManager = waves;
    hub->DamageIndicator = Child<UI::DamageIndicator>(root, "DamageIndicator");
}

// The bus's body, in its own frame: 3 wide, 3 high, 9 long, standing on the ground.
constexpr glm::vec3 kBusSize{3.0f, 3.0f, 9.0f};
// The ring a bus zombie touches to start its siege, out from each face of the body; it takes in
// the edge of the mesh round the bus, where the zombies come to a stop.
constexpr float kBusRingWidth = 0.9f;
constexpr float kBusRingPiece = 1.5f;
// Each piece stands this far inside the face it guards, on the ground: a zombie that touches it
// turns level and nearly square to the face, so that its swing lands on the body.
constexpr float kBusRingInset = 1.5f;

// The ring's pieces along one face: `along` runs the face's length, `out` points away from it.
void BusRingSide(GameObject* root, glm::vec3 along, glm::vec3 out, float length, float faceDistance) {
    const int pieces = static_cast<int>(std::round(length / kBusRingPiece));
    const float piece = length / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        auto* ring = GameObject::Create("BusZone", root->transform());
        ring->SetLayer(GameLayers::BusZone);
        const float offset = -length / 2.0f + piece * (static_cast<float>(i) + 0.5f);
        ring->transform()->SetLocalPosition(along * offset + out * (faceDistance - kBusRingInset));
        // Chest high on every zombie, from the smallest to the largest.
        auto* box = ring->AddComponent<engine::BoxCollider>();
        box->SetCenter(out * (kBusRingInset + kBusRingWidth / 2.0f) + glm::vec3(0.0f, 1.0f, 0.0f));
        box->SetSize(glm::abs(along) * piece + glm::abs(out) * kBusRingWidth + glm::vec3(0.0f, 1.2f, 0.0f));
        box->SetTrigger(true);
    }
}

void Bus(const LevelLayout& layout) {
    auto* root = GameObject::Create("SurvivorBus");
    root->transform()->SetPosition(layout.busPosition);
    root->transform()->SetEulerAngles({0.0f, layout.busYaw, 0.0f});
    auto* bus = root->AddComponent<Logic::SurvivorBus::SurvivorBusMain>();
    // Hit points, collider and model on one object: a destroyed bus deactivates it, drops out of
    // physics and leaves the street.
    auto* body = GameObject::Create("Body", root->transform());
    body->SetLayer(GameLayers::Bus);
    body->transform()->SetLocalPosition({0.0f, kBusSize.y / 2.0f, 0.0f});
    body->AddComponent<engine::BoxCollider>()->SetSize(kBusSize);
    bus->HealthSystem = body->AddComponent<Logic::HealthSystem>();
    bus->HealthSystem->maxHealth = layout.busMaxHealth;
    AddBusModel(body->transform());

    // Pieces along the sides and the ends; none round the corners, where a swing would pass
    // beside the body.
    const glm::vec3 x{1.0f, 0.0f, 0.0f}, z{0.0f, 0.0f, 1.0f};
    BusRingSide(root, z, x, kBusSize.z, kBusSize.x / 2.0f);
    BusRingSide(root, z, -x, kBusSize.z, kBusSize.x / 2.0f);
    BusRingSide(root, x, z, kBusSize.x, kBusSize.z / 2.0f);
    BusRingSide(root, x, -z, kBusSize.x, kBusSize.z / 2.0f);

    auto* shop = GameObject::Create("AmmoShop", root->transform());
    shop->transform()->SetLocalPosition(layout.shopZone);
    PlayerZone(shop, {3.0f, 3.0f, 6.0f});
    bus->AmmoShop = shop->AddComponent<Logic::AmmoShop_::AmmoShop>();
    AddShopMat(shop->transform());
}

// The layout places the towers in the bus's frame; here they are turned and carried to the bus.
void DefenceTowers(const LevelLayout& layout) {
    const float yaw = glm::radians(layout.busYaw);
    const auto place = [&](glm::vec3 offset) {
        const float c = std::cos(yaw), s = std::sin(yaw);
        return layout.busPosition + glm::vec3(offset.x * c + offset.z * s, 0.0f, -offset.x * s + offset.z * c);
    };
    defence::TowerPlacement placement;
    placement.towerA = place(layout.towers.towerA);
    placement.towerB = place(layout.towers.towerB);
    placement.turretGun = place(layout.towers.turretGun);
    defence::AddDefenceTowers(nullptr, placement);
}

void Overlay() {
    ui::AddOverlay();
}

// What the HUD sets on the level's other objects: the notification colours on the hub's panel, the
// bar over the bus that follows its health, and the canvas's objective marker on the point above it.
void HudInTheLevel(engine::Scene& scene) {
    UI::UI_ObjectiveItem* marker = nullptr;
    GameObject* objectivePoint = nullptr;
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (auto* hub = root->GetComponent<Infrastructure::LevelServices>(); hub && hub->NotificationPanel)
            ui::SetNotificationColors(hub->NotificationPanel);
        if (auto* bus = root->GetComponent<Logic::SurvivorBus::SurvivorBusMain>(); bus && bus->HealthSystem)
            objectivePoint = ui::AddBusWorldBar(root, bus->HealthSystem).objectivePoint;
        if (root->GetComponent<UI::CanvasMain>()) marker = root->GetComponentInChildren<UI::UI_ObjectiveItem>(true);
    }
    if (marker) marker->target = objectivePoint;
}

void Context() {
    auto* root = GameObject::Create("SceneContext");
    auto* context = root->AddComponent<engine::di::SceneContext>();
    context->autoRun = false;  // the level load runs it, once
    context->AddInstaller(root->AddComponent<Infrastructure::LocalDiContainer>());
    root->AddComponent<Infrastructure::Test>();
}

void SpawnPoints(const LevelLayout& layout) {
    for (const glm::vec3& p : layout.spawnPoints) {
        auto* spawner = GameObject::Create("ZombieSpawner");
        spawner->SetTag("ZombieSpawner");
        spawner->transform()->SetPosition(p);
    }
}

// The pad goes with the zone once it has saved.
void SaveZone(const LevelLayout& layout) {
    const glm::vec3 size{3.0f, 2.0f, 3.0f};
    auto* zone = GameObject::Create("SaveZone");
    zone->transform()->SetPosition(layout.saveZone);
    PlayerZone(zone, size);
    zone->AddComponent<SaveTrigger>();
    AddSavePad(zone->transform(), size);
}

}  // namespace

void BuildLevelScene(engine::Scene& scene, const LevelLayout& layout) {
    // A level started on its own still boots.
    GameObject::Create("GameRunner")->AddComponent<Infrastructure::GameRunner>()->BootstrapperPrefab =
        ContentPaths::Bootstrapper;
    Ground(layout);
    Navigation(layout);
    AddScenery(layout);
    Player(layout);
    Canvas();
    LevelHub(layout);
    Bus(layout);
    DefenceTowers(layout);
    Overlay();
    HudInTheLevel(scene);
    Context();
    SpawnPoints(layout);
    SaveZone(layout);
}

void BuildLevel1(engine::Scene& scene) {
    BuildLevelScene(scene, Level1Layout());
}
void BuildLevel2(engine::Scene& scene) {
    BuildLevelScene(scene, Level2Layout());
}

}  // namespace content
