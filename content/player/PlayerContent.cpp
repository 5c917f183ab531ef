#include "content/player/PlayerContent.h"

#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/architecture/GameLayers.h"
#include "game/data/WeaponStaticData.h"
#include "game/defence/Inventory.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerPoseLog.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GunReload.h"
#include "game/weapons/RifleGun.h"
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
using Rifle = player::RifleTuning;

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
    trail->time = Rifle::trailTime;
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

// The rifle in the player's hands, under the camera so that it follows the look.
void AddRifle(engine::GameObject& weaponHolder, CodeBase::Weapons::Ammo* ammo) {
    using engine::PrimitiveType;
    auto* gunObject = Child("M16_Gun", weaponHolder, Rifle::inHand);
    const glm::vec4 metal{0.16f, 0.16f, 0.18f, 1.0f};
    const glm::vec4 steel{0.27f, 0.27f, 0.3f, 1.0f};
    const glm::vec4 polymer{0.22f, 0.17f, 0.12f, 1.0f};
    Part("Body", *gunObject, PrimitiveType::Cube, {0.0f, 0.0f, 0.0f}, {0.07f, 0.1f, 0.42f}, metal);
    // A cylinder stands along y: laid down along the gun's forward.
    Part("Barrel", *gunObject, PrimitiveType::Cylinder, {0.0f, 0.015f, 0.37f}, {0.028f, 0.16f, 0.028f}, steel,
         {90.0f, 0.0f, 0.0f});
    Part("Stock", *gunObject, PrimitiveType::Cube, {0.0f, -0.025f, -0.3f}, {0.06f, 0.1f, 0.2f}, polymer);
    Part("Magazine", *gunObject, PrimitiveType::Cube, {0.0f, -0.1f, 0.06f}, {0.045f, 0.13f, 0.07f}, metal,
         {-12.0f, 0.0f, 0.0f});
    Part("Grip", *gunObject, PrimitiveType::Cube, {0.0f, -0.09f, -0.1f}, {0.04f, 0.1f, 0.05f}, polymer,
         {15.0f, 0.0f, 0.0f});

    auto* muzzle = Child("ShotPoint", *gunObject, {0.0f, 0.015f, 0.54f});
    auto* flash = muzzle->AddComponent<engine::ParticleBurst>();
    flash->UsePreset(engine::ParticlePreset::MuzzleFlash);
    // Sized for an arm's length from the eye, not for a flash seen across the street.
    flash->settings.startSize = 0.05f;
    flash->settings.endSize = 0.015f;
    flash->settings.speed = 1.5f;
    // Shells leave the ejection port to the right.
    auto* port = Child("ShellPort", *gunObject, {0.04f, 0.03f, 0.05f});
    port->transform()->SetLocalEulerAngles({-30.0f, 90.0f, 0.0f});
    auto* shells = port->AddComponent<engine::ParticleBurst>();
    shells->UsePreset(engine::ParticlePreset::Shells);
    shells->settings.startSize = shells->settings.endSize = 0.015f;

    auto* gun = gunObject->AddComponent<CodeBase::Weapons::RifleGun>();
    gun->shotPoint = muzzle->transform();
    gun->gunShotFlash = flash;
    gun->bulletShels = shells;
    gun->ImpactParticleSystem = player::kBulletImpactTemplate;
    gun->bulletTrail = player::kBulletTrailTemplate;
    gun->shootCounterMax = Rifle::shootCounterMax;
    gun->isAutoShooting = true;
    // The shot stops at the ground, zombies, the bus, buildings and wrecks and plain scenery, never
    // at the player.
    gun->layerMask = engine::LayerMask::Of(kDefaultLayer) | engine::LayerMask::Of(GameLayers::Ground) |
                     engine::LayerMask::Of(GameLayers::Enemy) | engine::LayerMask::Of(GameLayers::Bus) |
                     engine::LayerMask::Of(GameLayers::Obstacle);
    gun->enemyLayerMask = engine::LayerMask::Of(GameLayers::Enemy);
    gun->raycastCounterMax = Rifle::raycastCounterMax;
    gun->raycastRange = Rifle::raycastRange;
    gun->ammoSlot = ammo;
    gun->damageAmount = Rifle::damageAmount;
    gun->isSpreadShooting = true;
    gun->spreadForEmpty = glm::vec3(Rifle::spreadForEmpty);
    gun->spreadViewPortX = Rifle::spreadViewPort;
    gun->spreadViewPortY = Rifle::spreadViewPort;

    auto* reload = gunObject->AddComponent<CodeBase::Weapons::GunReload>();
    reload->reloadTimerMax = Rifle::reloadTimerMax;
    reload->isReduceAmmo = true;

    auto* holder = gunObject->AddComponent<CodeBase::Weapons::WeaponTypeHolder>();
    holder->staticData = LoadWeaponRecord(player::kRifleRecord, WeaponEnum::M16_Gun);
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

    auto* cameraRoot = Child("CameraRoot", root, {0.0f, Tuning::eyeHeight, 0.0f});
    auto* cameraObject = Child("Main Camera", *cameraRoot, {0.0f, 0.0f, 0.0f});
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->nearClipPlane = 0.05f;
    cameraObject->AddComponent<engine::AudioListener>();
    // The guns hang here, in view at the lower right.
    auto* weaponHolder = Child("WeaponHolder", *cameraObject, {0.3f, -0.3f, 0.5f});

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
    movement->isMobileController = false;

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
    AddRifle(*weaponHolder, ammo);

    auto* inventory = root.AddComponent<Inventory>();
    inventory->Ammunition.Grenades = {Grenade(AmmunitionId::Grenade, 2)};
    inventory->Ammunition.HealthPacks = {HealthPack(AmmunitionId::HealthPack, 3)};

    auto* main = root.AddComponent<PlayerMain>();
    main->playerInputSystem = inputSystem;
    main->playerMovement = movement;
    main->playerHealth = health;
    main->ammo = ammo;
    main->playerLook = look;
    main->inventory = inventory;

    auto* pose = root.AddComponent<PlayerPoseLog>();
    pose->cameraRoot = cameraRoot->transform();
}

}  // namespace

void RegisterPlayerTemplates() {
    engine::Template::Register(player::kHeroTemplate, BuildHero);
    engine::Template::Register(player::kBulletTrailTemplate, BuildBulletTrail);
    engine::Template::Register(player::kBulletImpactTemplate, BuildBulletImpact);
}

namespace player {

engine::GameObject* AddPlayer(engine::Transform* parent, glm::vec3 position) {
    if (!engine::Template::Exists(kHeroTemplate)) RegisterPlayerTemplates();
    return engine::Object::Instantiate(engine::Template(kHeroTemplate), position, glm::quat(1, 0, 0, 0), parent);
}

}  // namespace player
}  // namespace content
