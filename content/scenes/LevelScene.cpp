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

// The level canvas is the "UI/Canvas" template: HUD, touch controls, action bar, wave HUD, shop
// window and screens.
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

constexpr float kBusRingWidth = 0.8f;

void Bus(const LevelLayout& layout) {
    auto* root = GameObject::Create("SurvivorBus");
    root->transform()->SetPosition(layout.busPosition);
    root->transform()->SetEulerAngles({0.0f, layout.busYaw, 0.0f});
    auto* bus = root->AddComponent<Logic::SurvivorBus::SurvivorBusMain>();
    // Hit points, collider and model on one object: a destroyed bus deactivates it, drops out of
    // physics and leaves the street.
    auto* body = GameObject::Create("Body", root->transform());
    body->SetLayer(GameLayers::Bus);
    body->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
    body->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 3.0f, 9.0f});
    bus->HealthSystem = body->AddComponent<Logic::HealthSystem>();
    bus->HealthSystem->maxHealth = layout.busMaxHealth;
    AddBusModel(body->transform());

    // The ring a bus zombie touches to start its siege: wide enough that its swing, which reaches
    // 1.4 ahead of it, lands on the body from where it stops.
    auto* ring = GameObject::Create("BusZone", root->transform());
    ring->SetLayer(GameLayers::BusZone);
    ring->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto* ringBox = ring->AddComponent<engine::BoxCollider>();
    ringBox->SetSize({3.0f + 2.0f * kBusRingWidth, 3.0f, 9.0f + 2.0f * kBusRingWidth});
    ringBox->SetTrigger(true);

    // The shop's zone along the bus's right side, where the door is.
    auto* shop = GameObject::Create("AmmoShop", root->transform());
    shop->transform()->SetLocalPosition({3.5f, 1.5f, 0.5f});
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

// What the HUD sets on the level's other objects: the notification colours on the hub's panel and
// the bar over the bus that follows its health.
void HudInTheLevel(engine::Scene& scene) {
    GameObject* canvasRoot = nullptr;
    GameObject* busRoot = nullptr;
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (auto* hub = root->GetComponent<Infrastructure::LevelServices>(); hub && hub->NotificationPanel)
            ui::SetNotificationColors(hub->NotificationPanel);
        if (auto* bus = root->GetComponent<Logic::SurvivorBus::SurvivorBusMain>(); bus && bus->HealthSystem) {
            ui::AddBusWorldBar(root, bus->HealthSystem);
            busRoot = root;
        }
        if (root->GetComponent<UI::CanvasMain>()) canvasRoot = root;
    }
    // The objective marker keeps the bus on screen, over its world bar.
    if (canvasRoot && busRoot) {
        auto* point = GameObject::Create("ObjectivePoint", busRoot->transform());
        point->transform()->SetLocalPosition({0.0f, 4.9f, 0.0f});
        ui::AddObjectiveMarker(canvasRoot, point);
    }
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
