#include "content/player/PlayerContent.h"

#include <memory>
#include <string>

#include "content/weapons/Grenades.h"
#include "content/weapons/WeaponAnimation.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/architecture/GameLayers.h"
#include "game/data/WeaponStaticData.h"
#include "game/defence/Inventory.h"
#include "game/player/PlayerBobing.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerPoseLog.h"
#include "game/player/Sway.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Granade.h"
#include "game/weapons/GranadeLauncher.h"
#include "game/weapons/GunReload.h"
#include "game/weapons/GunStabilizer.h"
#include "game/weapons/Gun_Main.h"
#include "game/weapons/RifleGun.h"
#include "game/weapons/Shotgun.h"
#include "game/weapons/WeaponChanger.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponTypeHolder.h"

namespace content {

namespace {

using CodeBase::Infrastructure::GameLayers;
using CodeBase::Logic::InventoryPlayer::AmmunitionId;
using CodeBase::Logic::InventoryPlayer::Grenade;
using CodeBase::Logic::InventoryPlayer::HealthPack;
using CodeBase::Logic::InventoryPlayer::Inventory;
using CodeBase::Weapons::AmmoId;
using CodeBase::Weapons::AmmoSlot;
using CodeBase::Weapons::WeaponEnum;
using CodeBase::Weapons::WeaponStaticData;
using namespace CodeBase::Player;
using Tuning = player::HeroTuning;

// Scenery built without a layer of its own stands on the engine's first one.
constexpr int kDefaultLayer = 0;

engine::GameObject* Child(const char* name, engine::GameObject& parent, glm::vec3 localPosition) {
    auto* g = engine::GameObject::Create(name, parent.transform());
    g->transform()->SetLocalPosition(localPosition);
    g->SetLayer(GameLayers::Player);
    return g;
}

// A flat-coloured primitive of the gun, `size` in units along the gun's axes.
void Part(const char* name, engine::GameObject& gun, engine::PrimitiveType shape, glm::vec3 localPosition,
          glm::vec3 size, glm::vec4 color, glm::vec3 localEuler = glm::vec3(0.0f)) {
    auto* g = Child(name, gun, localPosition);
    g->transform()->SetLocalEulerAngles(localEuler);
    g->transform()->SetLocalScale(size);
    auto* renderer = g->AddComponent<engine::MeshRenderer>();
    renderer->mesh = shape;
    renderer->color = color;
}

// The record the rifle's holder carries, read the way the static data reads it; a file the game
// cannot use leaves the holder without one (the gun then reports itself and stays idle).
std::shared_ptr<const WeaponStaticData> LoadWeaponRecord(const char* path, WeaponEnum expected) {
    std::shared_ptr<const WeaponStaticData> record = engine::Resources::Load<WeaponStaticData>(path);
    if (!record) return nullptr;
    const std::string file = engine::Resources::File(path).string();
    std::string problem;
    if (record->weaponEnum != expected)
        problem =
            "weaponEnum is " + CodeBase::Data::NameOf(record->weaponEnum) + ", not " + CodeBase::Data::NameOf(expected);
    else if (!CodeBase::Data::ParseEnum<AmmoId>(CodeBase::Data::NameOf(record->ammoId)))
        problem = "ammoId " + CodeBase::Data::NameOf(record->ammoId) + " names no AmmoId";
    else if (record->MagazineMax <= 0)
        problem = "MagazineMax is " + std::to_string(record->MagazineMax) + "; it must be above 0";
    if (problem.empty()) return record;
    engine::Log::Error(file + ": " + problem);
    return nullptr;
}

void BuildBulletTrail(engine::GameObject& root) {
    root.SetName("BulletTrail");
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->time = player::TracerTuning::trailTime;
    trail->minVertexDistance = 0.02f;
    trail->startWidth = 0.035f;
    trail->endWidth = 0.004f;
    trail->startColor = {1.0f, 0.95f, 0.65f, 1.0f};
    trail->endColor = {1.0f, 0.75f, 0.3f, 0.0f};
}

void BuildBulletImpact(engine::GameObject& root) {
    root.SetName("BulletImpact");
    auto* burst = root.AddComponent<engine::ParticleBurst>();
    burst->UsePreset(engine::ParticlePreset::Impact);
    burst->settings.count = 8;
    burst->playOnEnable = true;
    burst->destroyWhenDone = true;
}

// The launcher's shell: a small olive capsule flying nose first, a body that sweeps its path, and
// a trigger that ends it at the first thing it touches.
void BuildGranadeShell(engine::GameObject& root) {
    using Shell = player::GranadeLauncherTuning;
    root.SetName("GranadeShell");
    // Fired from beside the player's capsule, it passes through its shooter.
    root.SetLayer(GameLayers::Projectile);
    auto* mesh = engine::GameObject::Create("Mesh", root.transform());
    mesh->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    mesh->transform()->SetLocalScale({Shell::shellRadius * 2.0f, Shell::shellLength / 2.0f, Shell::shellRadius * 2.0f});
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::PrimitiveType::Capsule;
    renderer->color = {0.36f, 0.4f, 0.2f, 1.0f};

    auto* trigger = root.AddComponent<engine::CapsuleCollider>();
    trigger->SetRadius(Shell::shellRadius);
    trigger->SetHeight(Shell::shellLength);
    trigger->SetDirection(2);
    trigger->SetTrigger(true);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(Shell::shellMass);
    // Half a metre a step at the muzzle: swept, so that a thin wall or a zombie's edge is not missed.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);

    auto* granade = root.AddComponent<CodeBase::Weapons::Granade>();
    granade->damageAmount = Shell::shellDamage;
    granade->theRigidBody = body;
    granade->lifetime = Shell::shellLifetime;
}

// The weapon's pose is the sway's; its model sits higher and further out in it, where the view
// shows it at the lower right.
engine::GameObject* Model(engine::GameObject& gunObject) {
    return Child("Model", gunObject, player::ViewPoses::model);
}

// Muzzle flash and shells at the given points of a gun, and its tracer, impact, layers and tuning.
void SetUpGun(CodeBase::Weapons::GunParentClass& gun, engine::GameObject& model, glm::vec3 muzzleAt, glm::vec3 portAt,
              const player::GunTuning& tuning) {
    auto* muzzle = Child("ShotPoint", model, muzzleAt);
    auto* flash = muzzle->AddComponent<engine::ParticleBurst>();
    flash->UsePreset(engine::ParticlePreset::MuzzleFlash);
    // Sized for an arm's length from the eye, not for a flash seen across the street.
    flash->settings.startSize = 0.05f;
    flash->settings.endSize = 0.015f;
    flash->settings.speed = 1.5f;
    // Shells leave the ejection port to the right.
    auto* port = Child("ShellPort", model, portAt);
    port->transform()->SetLocalEulerAngles({-30.0f, 90.0f, 0.0f});
    auto* shells = port->AddComponent<engine::ParticleBurst>();
    shells->UsePreset(engine::ParticlePreset::Shells);
    shells->settings.startSize = shells->settings.endSize = 0.015f;

    gun.shotPoint = muzzle->transform();
    gun.gunShotFlash = flash;
    gun.bulletShels = shells;
    gun.ImpactParticleSystem = player::kBulletImpactTemplate;
    gun.bulletTrail = player::kBulletTrailTemplate;
    gun.shootCounterMax = tuning.shootCounterMax;
    gun.isAutoShooting = tuning.isAutoShooting;
    // The shot stops at the ground, zombies, the bus, buildings and wrecks and plain scenery, never
    // at the player.
    gun.layerMask = engine::LayerMask::Of(kDefaultLayer) | engine::LayerMask::Of(GameLayers::Ground) |
                    engine::LayerMask::Of(GameLayers::Enemy) | engine::LayerMask::Of(GameLayers::Bus) |
                    engine::LayerMask::Of(GameLayers::Obstacle);
    gun.enemyLayerMask = engine::LayerMask::Of(GameLayers::Enemy);
    gun.raycastCounterMax = tuning.raycastCounterMax;
    gun.raycastRange = tuning.raycastRange;
    gun.damageAmount = tuning.damageAmount;
    gun.isSpreadShooting = tuning.spreadViewPort > 0.0f || tuning.spreadForEmpty > 0.0f;
    gun.spreadForEmpty = glm::vec3(tuning.spreadForEmpty);
    gun.spreadViewPortX = tuning.spreadViewPort;
    gun.spreadViewPortY = tuning.spreadViewPort;
}

// The reload and the weapon's record beside the gun, and the sway that moves the weapon.
void SetUpWeapon(engine::GameObject& gunObject, CodeBase::Weapons::Ammo* ammo, const player::GunTuning& tuning,
                 const char* record, WeaponEnum weaponEnum) {
    gunObject.GetComponent<CodeBase::Weapons::GunParentClass>()->ammoSlot = ammo;
    auto* reload = gunObject.AddComponent<CodeBase::Weapons::GunReload>();
    reload->reloadTimerMax = tuning.reloadTimerMax;
    reload->isReduceAmmo = true;

    auto* holder = gunObject.AddComponent<CodeBase::Weapons::WeaponTypeHolder>();
    holder->staticData = LoadWeaponRecord(record, weaponEnum);

    // Shown by a switch, the weapon settles its holder back at rest.
    gunObject.AddComponent<CodeBase::Weapons::GunStabilizer>();
    // Ahead of the sway, so the sway rests in the same frame the run starts.
    gunObject.AddComponent<CodeBase::Weapons::Gun_Main>();
    auto* sway = gunObject.AddComponent<Sway>();
    sway->bobExaggeration = Tuning::bobExaggeration;
    sway->multiplier = Tuning::multiplier;
}

// The rifle: dark metal, a long thin barrel, a box magazine.
engine::GameObject* AddRifle(engine::GameObject& weaponHolder, CodeBase::Weapons::Ammo* ammo) {
    using engine::PrimitiveType;
    auto* gunObject = Child("M16_Gun", weaponHolder, player::ViewPoses::weapon);
    engine::GameObject* model = Model(*gunObject);
    const glm::vec4 metal{0.16f, 0.16f, 0.18f, 1.0f};
    const glm::vec4 steel{0.27f, 0.27f, 0.3f, 1.0f};
    const glm::vec4 polymer{0.22f, 0.17f, 0.12f, 1.0f};
    Part("Body", *model, PrimitiveType::Cube, {0.0f, 0.0f, 0.0f}, {0.07f, 0.1f, 0.42f}, metal);
    // A cylinder stands along y: laid down along the gun's forward.
    Part("Barrel", *model, PrimitiveType::Cylinder, {0.0f, 0.015f, 0.37f}, {0.028f, 0.16f, 0.028f}, steel,
         {90.0f, 0.0f, 0.0f});
    Part("Stock", *model, PrimitiveType::Cube, {0.0f, -0.025f, -0.3f}, {0.06f, 0.1f, 0.2f}, polymer);
    Part("Magazine", *model, PrimitiveType::Cube, {0.0f, -0.1f, 0.06f}, {0.045f, 0.13f, 0.07f}, metal,
         {-12.0f, 0.0f, 0.0f});
    Part("Grip", *model, PrimitiveType::Cube, {0.0f, -0.09f, -0.1f}, {0.04f, 0.1f, 0.05f}, polymer,
         {15.0f, 0.0f, 0.0f});

    auto* gun = gunObject->AddComponent<CodeBase::Weapons::RifleGun>();
    SetUpGun(*gun, *model, {0.0f, 0.015f, 0.54f}, {0.04f, 0.03f, 0.05f}, player::kRifle);
    SetUpWeapon(*gunObject, ammo, player::kRifle, player::kRifleRecord, WeaponEnum::M16_Gun);
    return gunObject;
}

// The shotgun: a wooden stock and pump under two wide steel barrels side by side.
engine::GameObject* AddShotgun(engine::GameObject& weaponHolder, CodeBase::Weapons::Ammo* ammo) {
    using engine::PrimitiveType;
    auto* gunObject = Child("shotgun", weaponHolder, player::ViewPoses::weapon);
    engine::GameObject* model = Model(*gunObject);
    const glm::vec4 blued{0.12f, 0.13f, 0.16f, 1.0f};
    const glm::vec4 steel{0.42f, 0.43f, 0.46f, 1.0f};
    const glm::vec4 wood{0.45f, 0.26f, 0.11f, 1.0f};
    Part("Receiver", *model, PrimitiveType::Cube, {0.0f, 0.0f, -0.02f}, {0.08f, 0.09f, 0.2f}, blued);
    Part("BarrelLeft", *model, PrimitiveType::Cylinder, {-0.02f, 0.02f, 0.26f}, {0.038f, 0.2f, 0.038f}, steel,
         {90.0f, 0.0f, 0.0f});
    Part("BarrelRight", *model, PrimitiveType::Cylinder, {0.02f, 0.02f, 0.26f}, {0.038f, 0.2f, 0.038f}, steel,
         {90.0f, 0.0f, 0.0f});
    Part("Pump", *model, PrimitiveType::Cube, {0.0f, -0.025f, 0.22f}, {0.07f, 0.05f, 0.16f}, wood);
    Part("Stock", *model, PrimitiveType::Cube, {0.0f, -0.04f, -0.25f}, {0.065f, 0.11f, 0.26f}, wood,
         {-6.0f, 0.0f, 0.0f});

    auto* gun = gunObject->AddComponent<CodeBase::Weapons::Shotgun>();
    gun->shotgunBullets = player::ShotgunTuning::shotgunBullets;
    SetUpGun(*gun, *model, {0.0f, 0.02f, 0.47f}, {0.045f, 0.02f, 0.0f}, player::kShotgun);
    SetUpWeapon(*gunObject, ammo, player::kShotgun, player::kShotgunRecord, WeaponEnum::shotgun);
    return gunObject;
}

// The grenade launcher: a short fat olive tube over a grip, with a drum.
engine::GameObject* AddGranadeLauncher(engine::GameObject& weaponHolder, CodeBase::Weapons::Ammo* ammo) {
    using engine::PrimitiveType;
    auto* gunObject = Child("granadeLauncher", weaponHolder, player::ViewPoses::weapon);
    engine::GameObject* model = Model(*gunObject);
    const glm::vec4 olive{0.3f, 0.34f, 0.18f, 1.0f};
    const glm::vec4 dark{0.1f, 0.1f, 0.1f, 1.0f};
    Part("Tube", *model, PrimitiveType::Cylinder, {0.0f, 0.02f, 0.12f}, {0.095f, 0.19f, 0.095f}, olive,
         {90.0f, 0.0f, 0.0f});
    Part("Muzzle", *model, PrimitiveType::Cylinder, {0.0f, 0.02f, 0.32f}, {0.11f, 0.02f, 0.11f}, dark,
         {90.0f, 0.0f, 0.0f});
    Part("Drum", *model, PrimitiveType::Cylinder, {0.0f, -0.05f, -0.02f}, {0.12f, 0.04f, 0.12f}, dark,
         {90.0f, 0.0f, 0.0f});
    Part("Grip", *model, PrimitiveType::Cube, {0.0f, -0.1f, -0.1f}, {0.04f, 0.11f, 0.05f}, dark, {15.0f, 0.0f, 0.0f});
    Part("Stock", *model, PrimitiveType::Cube, {0.0f, -0.02f, -0.24f}, {0.05f, 0.08f, 0.18f}, olive);

    auto* gun = gunObject->AddComponent<CodeBase::Weapons::GranadeLauncher>();
    gun->granadePrefab = player::kGranadeShellTemplate;
    gun->forceAmount = player::GranadeLauncherTuning::forceAmount;
    SetUpGun(*gun, *model, {0.0f, 0.02f, 0.36f}, {0.05f, 0.02f, -0.02f}, player::kGranadeLauncher);
    SetUpWeapon(*gunObject, ammo, player::kGranadeLauncher, player::kGranadeLauncherRecord,
                WeaponEnum::granadeLauncher);
    return gunObject;
}

void BuildHero(engine::GameObject& root) {
    root.SetName("hero");
    root.SetTag("Player");
    root.SetLayer(GameLayers::Player);

    auto* controller = root.AddComponent<engine::CharacterController>();
    controller->SetHeight(Tuning::height);
    controller->SetRadius(Tuning::radius);

    auto* groundCheck = Child("GroundCheck", root, {0.0f, -Tuning::height / 2.0f, 0.0f});

    // Nothing is drawn here: the only camera sits inside the body.
    Child("Body", root, {0.0f, 0.0f, 0.0f});

    // The look pitches the camera root and the bob moves it up and down about its rest height.
    auto* cameraHolder = Child("CameraHolder", root, player::ViewPoses::cameraHolder);
    auto* cameraRoot = Child("CameraRoot", *cameraHolder, player::ViewPoses::cameraRoot);
    auto* bobing = cameraRoot->AddComponent<PlayerBobing>();
    bobing->movementVector = Tuning::movementVector;
    auto* cameraObject = Child("Main Camera", *cameraRoot, {0.0f, 0.0f, 0.0f});
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->nearClipPlane = 0.05f;
    cameraObject->AddComponent<engine::AudioListener>();
    // The guns hang here, under the camera so that they follow the look.
    auto* weaponHolder = Child("WeaponHolder", *cameraObject, player::ViewPoses::weaponHolder);

    auto* inputSystem = root.AddComponent<PlayerInputSystem>();

    auto* movement = root.AddComponent<PlayerMovement>();
    movement->speed = Tuning::speed;
    movement->gravity = Tuning::gravity;
    movement->jumpHeight = Tuning::jumpHeight;
    movement->runSpeed = Tuning::runSpeed;
    movement->checkIsRunConterMax = Tuning::checkIsRunConterMax;
    movement->groundCheck = groundCheck->transform();
    movement->groundLayer = engine::LayerMask::Of(GameLayers::Ground) | engine::LayerMask::Of(GameLayers::Bus) |
                            engine::LayerMask::Of(GameLayers::Obstacle);
    movement->isMobileController = player::TouchControls();

    auto* health = root.AddComponent<PlayerHealth>();
    health->maxHealth = Tuning::maxHealth;
    health->currentHealth = Tuning::maxHealth;

    auto* look = root.AddComponent<PlayerLook>();
    look->mouseSensitivity = Tuning::mouseSensitivity;
    look->cameraRoot = cameraRoot->transform();
    look->playerBody = root.transform();

    auto* ammo = root.AddComponent<CodeBase::Weapons::Ammo>();
    ammo->AmmoSlots = {AmmoSlot(AmmoId::Rifle, AmmunitionId::Rifle, 30, 90),
                       AmmoSlot(AmmoId::Shotgun, AmmunitionId::Shotgun, 8, 24),
                       AmmoSlot(AmmoId::GranadeLauncher, AmmunitionId::GranadeLauncher, 1, 5)};

    // Every weapon is active at load, so each is constructed; the start switch hides all but one.
    auto* changer = root.AddComponent<CodeBase::Weapons::WeaponChanger>();
    changer->weapons = {AddRifle(*weaponHolder, ammo), AddShotgun(*weaponHolder, ammo),
                        AddGranadeLauncher(*weaponHolder, ammo)};
    changer->chosenWeapon = WeaponEnum::M16_Gun;

    // The animator moves each weapon's model within its swaying weapon object.
    weapons::WeaponAnimationSetup animation;
    animation.modelRest = player::ViewPoses::model;
    animation.rifleReload = player::kRifle.reloadTimerMax;
    animation.shotgunReload = player::kShotgun.reloadTimerMax;
    animation.granadeLauncherReload = player::kGranadeLauncher.reloadTimerMax;
    auto* weaponAnimator = weapons::AddWeaponAnimation(root, *weaponHolder, animation);

    // The level's one weapon manager comes with its one player.
    Child("WeaponManager", root, {0.0f, 0.0f, 0.0f})->AddComponent<CodeBase::Weapons::WeaponManager>();

    auto* inventory = root.AddComponent<Inventory>();
    inventory->Ammunition.Grenades = {Grenade(AmmunitionId::Grenade, 2)};
    inventory->Ammunition.HealthPacks = {HealthPack(AmmunitionId::HealthPack, 3)};

    auto* main = root.AddComponent<PlayerMain>();
    main->playerInputSystem = inputSystem;
    main->playerMovement = movement;
    main->playerHealth = health;
    main->weaponChanger = changer;
    main->ammo = ammo;
    main->playerLook = look;
    main->playerBobing = bobing;
    main->playerWeaponAnimator = weaponAnimator;
    main->inventory = inventory;
    // Hangs the throw's attack point under the camera and hands both parts to the root.
    weapons::AddGrenadeThrowAndHealing(root);

    auto* pose = root.AddComponent<PlayerPoseLog>();
    pose->cameraRoot = cameraRoot->transform();
}

}  // namespace

bool player::TouchControls() {
    const engine::Application* app = engine::Application::Current();
    return app && app->options().touch;
}

void RegisterPlayerTemplates() {
    engine::Template::Register(player::kHeroTemplate, BuildHero);
    engine::Template::Register(player::kBulletTrailTemplate, BuildBulletTrail);
    engine::Template::Register(player::kBulletImpactTemplate, BuildBulletImpact);
    engine::Template::Register(player::kGranadeShellTemplate, BuildGranadeShell);
}

namespace player {

engine::GameObject* AddPlayer(engine::Transform* parent, glm::vec3 position) {
    if (!engine::Template::Exists(kHeroTemplate)) RegisterPlayerTemplates();
    return engine::Object::Instantiate(engine::Template(kHeroTemplate), position, glm::quat(1, 0, 0, 0), parent);
}

}  // namespace player
}  // namespace content
