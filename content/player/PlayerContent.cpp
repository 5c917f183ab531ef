#include "content/player/PlayerContent.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/architecture/GameLayers.h"
#include "game/defence/Inventory.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerPoseLog.h"
#include "game/weapons/Ammo.h"

namespace content {

namespace {

using CodeBase::Infrastructure::GameLayers;
using CodeBase::Logic::InventoryPlayer::AmmunitionId;
using CodeBase::Logic::InventoryPlayer::Grenade;
using CodeBase::Logic::InventoryPlayer::HealthPack;
using CodeBase::Logic::InventoryPlayer::Inventory;
using CodeBase::Weapons::AmmoId;
using CodeBase::Weapons::AmmoSlot;
using namespace CodeBase::Player;
using Tuning = player::HeroTuning;

engine::GameObject* Child(const char* name, engine::GameObject& parent, glm::vec3 localPosition) {
    auto* g = engine::GameObject::Create(name, parent.transform());
    g->transform()->SetLocalPosition(localPosition);
    g->SetLayer(GameLayers::Player);
    return g;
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
    Child("WeaponHolder", *cameraObject, {0.3f, -0.3f, 0.5f});

    auto* inputSystem = root.AddComponent<PlayerInputSystem>();

    auto* movement = root.AddComponent<PlayerMovement>();
    movement->speed = Tuning::speed;
    movement->gravity = Tuning::gravity;
    movement->jumpHeight = Tuning::jumpHeight;
    movement->runSpeed = Tuning::runSpeed;
    movement->checkIsRunConterMax = Tuning::checkIsRunConterMax;
    movement->groundCheck = groundCheck->transform();
    movement->groundLayer = engine::LayerMask::Of(GameLayers::Ground) | engine::LayerMask::Of(GameLayers::Bus);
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

void RegisterPlayerTemplates() { engine::Template::Register(player::kHeroTemplate, BuildHero); }

namespace player {

engine::GameObject* AddPlayer(engine::Transform* parent, glm::vec3 position) {
    if (!engine::Template::Exists(kHeroTemplate)) RegisterPlayerTemplates();
    return engine::Object::Instantiate(engine::Template(kHeroTemplate), position, glm::quat(1, 0, 0, 0), parent);
}

}  // namespace player
}  // namespace content
