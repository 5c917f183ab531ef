#include "content/sceneonly/SceneOnlyLevel.h"

#include <string>

#include "content/enemies/EnemyContent.h"
#include "content/player/PlayerContent.h"
#include "content/sceneonly/RemoveAfter.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/SceneryParts.h"
#include "content/ui/LevelCanvas.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/architecture/GameLayers.h"
#include "game/defence/GoldSystem.h"
#include "game/defence/ObjectiveService.h"
#include "game/defence/ObjectiveVisible.h"
#include "game/defence/PrefabSpawner.h"
#include "game/defence/Rotate.h"
#include "game/enemies/EnemyCounter.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemySpawnerInsideCollider.h"
#include "game/enemies/EnemySpawnerScript.h"
#include "game/enemies/SpawnMarker.h"
#include "game/enemies/ZombieFactory.h"
#include "game/player/HeadBob.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunReload.h"

namespace content {

using CodeBase::Infrastructure::GameLayers;
using engine::GameObject;
using engine::PrimitiveType;
using namespace scenery;

namespace {

// Scenery built without a layer of its own stands on the engine's first one, which the guns hit.
constexpr int kDefaultLayer = 0;

GameObject* Root(const char* name, const glm::vec3& position) {
    auto* g = GameObject::Create(name);
    g->transform()->SetPosition(position);
    return g;
}

// What this level shows of its own parts, above the level's HUD.
struct Hud {
    GameObject* root = nullptr;
    engine::Text* oldGold = nullptr;
    engine::Text* enemyCount = nullptr;
    GameObject* objectiveOffScreen = nullptr;
};

// One column down the right side, under the pause button, clear of the wave panel (top left), the
// bus's bar (top centre) and the bars and counters along the bottom.
Hud BuildHud() {
    using content::ui::UiBuilder;
    const UiBuilder ui = UiBuilder::ForReferenceScreen();
    auto* root = GameObject::Create("SceneOnlyHud");
    // Under the level canvas, with the HUD: its windows and screens cover these lines too.
    root->AddComponent<engine::Canvas>()->sortOrder = content::ui::CanvasSortOrder::Level - 1;
    root->AddComponent<engine::RectTransform>()->Stretch();
    const glm::vec2 size{220.0f, 30.0f};
    const auto line = [&](const char* name, const char* text, float row) {
        return ui.Label(root, name, text, 22.0f, UiBuilder::kTopRight,
                        {-SceneOnlyLevel::HudRight, -SceneOnlyLevel::HudTop - row * SceneOnlyLevel::HudRow}, size,
                        UiBuilder::kText, engine::TextAnchor::MiddleRight);
    };
    Hud hud;
    hud.root = root;
    hud.oldGold = line("OldGold", "Old gold: 0", 0.0f);
    hud.enemyCount = line("EnemyCount", "Enemies : 0", 1.0f);
    auto* offScreen = line("ObjectiveOffScreen", "Objective out of view", 2.0f);
    offScreen->color = {1.0f, 0.6f, 0.3f, 1.0f};
    hud.objectiveOffScreen = offScreen->gameObject();
    // Shown only once the objective has left the view.
    hud.objectiveOffScreen->SetActive(false);
    return hud;
}

// A beacon with its distance label floating above it; the label reads the player's distance and
// gives way to the HUD's notice while the beacon is out of view.
void Objective(CodeBase::Player::PlayerMain* player, const Hud& hud) {
    auto* root = Root("Objective", SceneOnlyLevel::Objective);
    Shape("Plinth", root->transform(), PrimitiveType::Cylinder, kStone, {0.0f, 0.25f, 0.0f}, {1.6f, 0.25f, 1.6f});
    auto* beacon =
        Shape("Beacon", root->transform(), PrimitiveType::Cylinder, kBeacon, {0.0f, 1.25f, 0.0f}, {0.5f, 1.0f, 0.5f});

    engine::Text* text =
        WorldLabel("ObjectiveLabel", root->transform(), {0.0f, 3.2f, 0.0f}, {320.0f, 90.0f}, 0.015f, 72.0f);
    GameObject* labelObject = text->gameObject();

    auto* service = root->AddComponent<CodeBase::Logic::ResourcesLoot::ObjectiveService>();
    service->objectiveText = text;
    service->Construct(player);

    auto* visible = beacon->AddComponent<CodeBase::Logic::ResourcesLoot::ObjectiveVisible>();
    visible->ObjectiveUi = labelObject;
    visible->offScreenIndicator = hud.objectiveOffScreen;
}

// The older gold counter, shown on the level's own HUD line.
void OldGold(const Hud& hud) {
    auto* gold = GameObject::Create("GoldSystem")->AddComponent<CodeBase::Logic::z_Old::GoldSystem>();
    engine::Text* label = hud.oldGold;
    // Tied to the label: once it is gone the counter tells nobody.
    gold->OnGoldChange.Subscribe(label, [label](int total) { label->SetText("Old gold: " + std::to_string(total)); });
}

// Capsules on the enemy layer with hit points and a little gold each: something for both guns to
// hit and aim at, whose deaths feed the older gold counter. None stands in the sights at the start,
// where the guns' auto-fire would take it at once.
void TargetDummies() {
    auto* root = GameObject::Create("TargetDummies");
    const struct {
        glm::vec3 position;
        int gold;
    } dummies[] = {{{-5.0f, 0.0f, 6.0f}, 5}, {{4.0f, 0.0f, 9.0f}, 7}, {{-2.0f, 0.0f, 15.0f}, 5}};
    for (const auto& d : dummies) {
        auto* dummy = GameObject::Create("TargetDummy", root->transform());
        dummy->SetLayer(GameLayers::Enemy);
        dummy->transform()->SetPosition(d.position);
        auto* capsule = dummy->AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.35f);
        capsule->SetCenter({0.0f, 0.9f, 0.0f});
        Shape("Body", dummy->transform(), PrimitiveType::Capsule, kDummy, {0.0f, 0.9f, 0.0f}, {0.7f, 0.9f, 0.7f});
        auto* health = dummy->AddComponent<CodeBase::Enemy::EnemyHealth>();
        health->healthAmountMax = 100.0f;
        health->goldAmount = d.gold;
    }
}

void Spawner() {
    auto* root = Root("PrefabSpawner", SceneOnlyLevel::Spawner);
    Shape("Emitter", root->transform(), PrimitiveType::Sphere, kStone, {0.0f, 0.0f, 0.0f}, glm::vec3(0.3f));
    root->AddComponent<PrefabSpawner>()->prefab = SceneOnlyLevel::SparkTemplate;
}

void Turntable() {
    auto* root = Root("Turntable", SceneOnlyLevel::Turntable);
    Shape("Pedestal", root->transform(), PrimitiveType::Cylinder, kStone, {0.0f, 0.4f, 0.0f}, {1.2f, 0.4f, 1.2f});
    auto* table = GameObject::Create("Table", root->transform());
    table->transform()->SetLocalPosition({0.0f, 0.85f, 0.0f});
    table->AddComponent<Rotate>();
    Shape("Crate", table->transform(), PrimitiveType::Cube, kWood, {0.0f, 0.35f, 0.0f}, glm::vec3(0.7f));
    Shape("Pointer", table->transform(), PrimitiveType::Cube, kBeacon, {0.0f, 0.1f, 0.65f}, {0.12f, 0.12f, 0.6f});
}

// A sign on a post whose board swings on the head bob.
void BobbingSign() {
    auto* root = Root("BobbingSign", {-3.5f, 0.0f, -3.0f});
    Shape("Post", root->transform(), PrimitiveType::Cylinder, kWood, {0.0f, 1.0f, 0.0f}, {0.12f, 1.0f, 0.12f});
    const glm::vec3 rest{0.0f, 2.3f, 0.0f};
    auto* board = Shape("Board", root->transform(), PrimitiveType::Cube, kSignBoard, rest, {1.2f, 0.6f, 0.08f});
    auto* bob = root->AddComponent<CodeBase::Player::HeadBob>();
    bob->joint = board;
    bob->jointOriginalPos = rest;
}

// A periscope on a post: the stand-alone look pitches its head and yaws the post from a touch
// that is off the UI (on a desktop it only locks the cursor).
void LookPost() {
    auto* root = Root("LookPost", {-6.0f, 0.0f, -1.0f});
    Shape("Post", root->transform(), PrimitiveType::Cylinder, kPeriscope, {0.0f, 0.8f, 0.0f}, {0.2f, 0.8f, 0.2f});
    auto* head = GameObject::Create("Head", root->transform());
    head->transform()->SetLocalPosition({0.0f, 1.7f, 0.0f});
    Shape("Housing", head->transform(), PrimitiveType::Cube, kPeriscope, {0.0f, 0.0f, 0.1f}, {0.3f, 0.25f, 0.5f});
    Shape("Lens", head->transform(), PrimitiveType::Cylinder, kLens, {0.0f, 0.0f, 0.38f}, {0.18f, 0.04f, 0.18f},
          {90.0f, 0.0f, 0.0f});
    head->AddComponent<CodeBase::Player::MouseLook>()->playerBody = root;
}

void GunPart(const char* name, GameObject& gun, PrimitiveType shape, const glm::vec3& localPosition,
             const glm::vec3& size, const glm::vec4& color, const glm::vec3& euler = glm::vec3(0.0f)) {
    Shape(name, gun.transform(), shape, color, localPosition, size, euler)->SetLayer(GameLayers::Player);
}

// The older gun in the player's left hand, under the camera beside the rifle's holder. It fires
// the player's rifle rounds (reading the magazine, never taking from it) and refills it through
// its own reload, whose magazine size is set here since the gun carries no weapon record.
void OldGun(GameObject& player) {
    engine::Transform* camera = player.transform()->Find("CameraHolder/CameraRoot/Main Camera");
    if (!camera) {
        engine::Log::Error(
            "Scene Only: the player has no \"CameraHolder/CameraRoot/Main Camera\" to hold the older gun");
        return;
    }
    auto* gunObject = GameObject::Create("OldGun", camera);
    gunObject->SetLayer(GameLayers::Player);
    gunObject->transform()->SetLocalPosition({-0.3f, -0.24f, 0.7f});
    // Dark metal with a brass band: in the lower left of the view a brass body read as a stray block.
    GunPart("Body", *gunObject, PrimitiveType::Cube, {0.0f, 0.0f, 0.0f}, {0.06f, 0.09f, 0.24f}, kGunMetal);
    GunPart("Band", *gunObject, PrimitiveType::Cube, {0.0f, 0.0f, 0.06f}, {0.065f, 0.095f, 0.03f}, kBrass);
    GunPart("Barrel", *gunObject, PrimitiveType::Cylinder, {0.0f, 0.015f, 0.2f}, {0.03f, 0.08f, 0.03f}, kGunMetal,
            {90.0f, 0.0f, 0.0f});
    GunPart("Grip", *gunObject, PrimitiveType::Cube, {0.0f, -0.08f, -0.07f}, {0.045f, 0.12f, 0.06f}, kWood,
            {15.0f, 0.0f, 0.0f});

    auto* muzzle = GameObject::Create("ShotPoint", gunObject->transform());
    muzzle->SetLayer(GameLayers::Player);
    muzzle->transform()->SetLocalPosition({0.0f, 0.015f, 0.3f});
    auto* flash = muzzle->AddComponent<engine::ParticleBurst>();
    flash->UsePreset(engine::ParticlePreset::MuzzleFlash);
    flash->settings.startSize = 0.05f;
    flash->settings.endSize = 0.015f;
    flash->settings.speed = 1.5f;
    auto* port = GameObject::Create("ShellPort", gunObject->transform());
    port->SetLayer(GameLayers::Player);
    port->transform()->SetLocalPosition({-0.04f, 0.04f, 0.02f});
    port->transform()->SetLocalEulerAngles({-30.0f, -90.0f, 0.0f});
    auto* shells = port->AddComponent<engine::ParticleBurst>();
    shells->UsePreset(engine::ParticlePreset::Shells);
    shells->settings.startSize = shells->settings.endSize = 0.015f;

    auto* gun = gunObject->AddComponent<CodeBase::Weapons::Gun>();
    gun->shotPoint = muzzle->transform();
    gun->gunShotFlash = flash;
    gun->bulletShels = shells;
    gun->ImpactParticleSystem = player::kBulletImpactTemplate;
    gun->bulletTrail = player::kBulletTrailTemplate;
    gun->bulletSpeed = SceneOnlyLevel::GunBulletSpeed;
    gun->shootCounterMax = SceneOnlyLevel::GunShootCounterMax;
    gun->isAutoShooting = false;
    gun->layerMask = engine::LayerMask::Of(kDefaultLayer) | engine::LayerMask::Of(GameLayers::Ground) |
                     engine::LayerMask::Of(GameLayers::Enemy) | engine::LayerMask::Of(GameLayers::Bus);
    gun->enemyLayerMask = engine::LayerMask::Of(GameLayers::Enemy);
    gun->raycastCounterMax = 0.6f;
    gun->raycastRange = 40.0f;
    gun->ammoSlot = player.GetComponent<CodeBase::Weapons::Ammo>();
    gun->ammoId = CodeBase::Weapons::AmmoId::Rifle;
    gun->damageAmount = 34.0f;
    gun->isSpreadShooting = true;
    gun->spreadForEmpty = glm::vec3(0.03f);
    gun->spreadViewPortX = 0.015f;
    gun->spreadViewPortY = 0.015f;

    auto* reload = gunObject->AddComponent<CodeBase::Weapons::GunReload>();
    reload->reloadTimerMax = SceneOnlyLevel::GunReloadTimerMax;
    reload->isReduceAmmo = true;
    reload->Construct(SceneOnlyLevel::GunMagazineMax);
}

GameObject* FindPlayer(const engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->GetComponent<CodeBase::Player::PlayerMain>()) return root;
    return nullptr;
}

// The older spawners and what they make. The two interval spawners make a straggler each at their
// own place, one in the open and one inside its pen's collider; the counter's label on the HUD
// counts them with the waves' zombies. The factory stands on its spawn marker and makes a zombie
// when the HUD's button is clicked, the click bound to its CreateZombie as an editor binds it.
void OlderSpawners(const Hud& hud) {
    using namespace CodeBase;
    auto* counter = GameObject::Create("EnemyCounter")->AddComponent<PellinCode::EnemyCounter>();
    counter->enemyCountText = hud.enemyCount;

    auto* open = Root("EnemySpawnerScript", SceneOnlyLevel::IntervalSpawner);
    Shape("Manhole", open->transform(), PrimitiveType::Cylinder, kManhole, {0.0f, 0.03f, 0.0f}, {1.4f, 0.01f, 1.4f});
    auto* script = open->AddComponent<PellinCode::EnemySpawnerScript>();
    script->spawnPrefab = SceneOnlyLevel::StragglerTemplate;
    script->spawnerInterval = SceneOnlyLevel::SpawnerInterval;

    // A low pen of posts round a trigger volume; its stragglers come out of the middle of it.
    auto* pen = Root("EnemySpawnerInsideCollider", SceneOnlyLevel::PenSpawner);
    auto* volume = pen->AddComponent<engine::BoxCollider>();
    volume->SetSize({2.4f, 2.0f, 2.4f});
    volume->SetCenter({0.0f, 1.0f, 0.0f});
    volume->SetTrigger(true);
    for (float x : {-1.2f, 1.2f})
        for (float z : {-1.2f, 1.2f})
            Shape("Post", pen->transform(), PrimitiveType::Cylinder, kWood, {x, 0.5f, z}, {0.12f, 0.5f, 0.12f});
    for (float side : {-1.2f, 1.2f}) {
        Shape("Rail", pen->transform(), PrimitiveType::Cube, kWood, {side, 0.8f, 0.0f}, {0.06f, 0.08f, 2.4f});
        Shape("Rail", pen->transform(), PrimitiveType::Cube, kWood, {0.0f, 0.8f, side}, {2.4f, 0.08f, 0.06f});
    }
    auto* inside = pen->AddComponent<PellinCode::EnemySpawnerInsideCollider>();
    inside->spawnPrefab = SceneOnlyLevel::StragglerTemplate;
    inside->spawnerInterval = SceneOnlyLevel::PenSpawnerInterval;

    auto* place = Root("SpawnMarker", SceneOnlyLevel::Factory);
    auto* marker = place->AddComponent<Logic::EnemySpawners::SpawnMarker>();
    marker->Size = 1.5f;
    Shape("Ring", place->transform(), PrimitiveType::Cylinder, kBeacon, {0.0f, 0.02f, 0.0f},
          {marker->Size, 0.01f, marker->Size});
    Shape("Disc", place->transform(), PrimitiveType::Cylinder, kStone, {0.0f, 0.025f, 0.0f},
          {marker->Size - 0.2f, 0.01f, marker->Size - 0.2f});
    auto* factoryObject = GameObject::Create("ZombieFactory", place->transform());
    auto* factory = factoryObject->AddComponent<Enemy::Spawners::ZombieFactory>();
    using Enemy::ZombieType;
    const auto path = [](ZombieType type) { return engine::Template(enemies::ZombiePath(type)); };
    factory->zombieDefPrefab_01 = path(ZombieType::zombieDef_01);
    factory->zombieDefPrefab_02 = path(ZombieType::zombieDef_02);
    factory->zombieDefPrefab_03 = path(ZombieType::zombieDef_03);
    factory->zSoldier_01 = path(ZombieType::zSoldier_01);
    factory->zSoldier_02 = path(ZombieType::zSoldier_02);
    factory->zSoldier_03 = path(ZombieType::zSoldier_03);
    factory->zBuilder_01 = path(ZombieType::zBuilder_01);
    factory->zBuilder_02 = path(ZombieType::zBuilder_02);
    factory->zBuilder_03 = path(ZombieType::zBuilder_03);
    factory->fireman_01 = path(ZombieType::fireman_01);
    factory->fireman_02 = path(ZombieType::fireman_02);
    factory->fireman_03 = path(ZombieType::fireman_03);

    using content::ui::UiBuilder;
    const UiBuilder ui = UiBuilder::ForReferenceScreen();
    engine::Button* button =
        ui.MakeButton(hud.root, SceneOnlyLevel::FactoryButton, "MAKE ZOMBIE", UiBuilder::kTopRight,
                      {-SceneOnlyLevel::HudRight, -SceneOnlyLevel::HudTop - 3.0f * SceneOnlyLevel::HudRow - 6.0f},
                      {220.0f, 44.0f}, {0.35f, 0.16f, 0.14f, 0.9f}, 20.0f);
    // The factory is another root of the scene: held by Ref, so a click after it is gone does nothing.
    button->onClick.Subscribe(button, [target = engine::Ref<Enemy::Spawners::ZombieFactory>(factory)] {
        if (auto* f = target.get()) f->CreateZombie(ZombieType::zombieDef_01);
    });
}

void BuildStraggler(GameObject& root) {
    root.SetName("Straggler");
    root.SetTag("Enemy");
    const glm::vec4 skin{0.45f, 0.55f, 0.40f, 1.0f};
    Shape("Body", root.transform(), PrimitiveType::Capsule, skin, {0.0f, 0.8f, 0.0f}, {0.5f, 0.8f, 0.5f});
    Shape("Head", root.transform(), PrimitiveType::Sphere, skin, {0.0f, 1.8f, 0.0f}, glm::vec3(0.35f));
    root.AddComponent<RemoveAfter>()->seconds = SceneOnlyLevel::StragglerLifetime;
}

void BuildSpark(GameObject& root) {
    root.SetName("Spark");
    auto* r = root.AddComponent<engine::MeshRenderer>();
    r->mesh = PrimitiveType::Sphere;
    r->color = kSpark;
    root.transform()->SetLocalScale(glm::vec3(0.25f));
}

}  // namespace

void RegisterSceneOnlyTemplates() {
    engine::Template::Register(SceneOnlyLevel::SparkTemplate, BuildSpark);
    engine::Template::Register(SceneOnlyLevel::StragglerTemplate, BuildStraggler);
}

void BuildSceneOnlyLevel(engine::Scene& scene) {
    // Everything a level must hold, on a plain field: the player, the canvas, the level hub, the
    // bus at the far end, the overlay and the container's context.
    LevelLayout layout;
    layout.playerStart = SceneOnlyLevel::PlayerStart;
    layout.busPosition = {0.0f, 0.0f, 24.0f};
    layout.saveZone = {-10.0f, 1.0f, -16.0f};
    layout.groundSize = 80.0f;
    layout.roads = {{{0.0f, 0.0f, 0.0f}, 78.0f, 8.0f, false}};
    // A few light waves from the far corners, with time between them to look at things: the first
    // ones go for the bus, which holds out long, and leave the player be.
    layout.busMaxHealth = 5000.0f;
    layout.spawnPoints = {{-30.0f, 0.0f, 34.0f}, {30.0f, 0.0f, 34.0f}};
    layout.waveTable = SceneOnlyLevel::WaveTable;
    layout.nextWaveBecameTime = 12.0f;
    BuildLevelScene(scene, layout);

    GameObject* player = FindPlayer(scene);
    if (player) OldGun(*player);
    else engine::Log::Error("Scene Only: the level has no player to give the older gun");

    const Hud hud = BuildHud();
    Objective(player ? player->GetComponent<CodeBase::Player::PlayerMain>() : nullptr, hud);
    OldGold(hud);
    TargetDummies();
    Spawner();
    Turntable();
    BobbingSign();
    LookPost();
    OlderSpawners(hud);
}

}  // namespace content
