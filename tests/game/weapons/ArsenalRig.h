#pragma once
// The hero's own template with its three weapons, the level's action bar logic beside it, both
// constructed and driven through the level's phases in the level's order (the player's parts
// first, then the hub's), with targets placed in front of the player.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/player/PlayerContent.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"
#include "game/architecture/LevelServices.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/ActionPanel.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GranadeLauncher.h"
#include "game/weapons/GunReload.h"
#include "game/weapons/RifleGun.h"
#include "game/weapons/Shotgun.h"
#include "game/weapons/WeaponChanger.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponTypeHolder.h"

namespace arsenaltest {

using CodeBase::Infrastructure::GameLayers;
using CodeBase::Weapons::ActionPanel;
using CodeBase::Weapons::AmmoId;
using CodeBase::Weapons::GunParentClass;
using CodeBase::Weapons::WeaponEnum;

// Exact in binary, so frame times meet fire intervals and delays without rounding doubts.
constexpr float kDt = 1.0f / 64.0f;

struct ArsenalRig {
    engine::Runtime rt;
    engine::InputSystem& in = engine::InputSystem::Install(rt);
    engine::PhysicsWorld* physics = rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::AnimatorSystem* animation = rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
    engine::GameObject* player = nullptr;
    CodeBase::Player::PlayerMain* main = nullptr;
    CodeBase::Weapons::WeaponChanger* changer = nullptr;
    CodeBase::Weapons::WeaponManager* manager = nullptr;
    CodeBase::Weapons::RifleGun* rifle = nullptr;
    CodeBase::Weapons::Shotgun* shotgun = nullptr;
    CodeBase::Weapons::GranadeLauncher* launcher = nullptr;
    CodeBase::Weapons::Ammo* ammo = nullptr;
    engine::GameObject* hub = nullptr;
    ActionPanel* panel = nullptr;

    struct Options {
        bool start = true;  // run the start phase
        // Changes the template's and the panel's values before anything constructs.
        std::function<void(ArsenalRig&)> edit;
    };

    ArsenalRig() : ArsenalRig(Options{}) {}
    explicit ArsenalRig(Options options) {
        CodeBase::Infrastructure::GameStatics::Reset();
        GameLayers::Register();  // which layers pass through each other, as the game sets them
        engine::Random::InitState(7);
        engine::Resources::SetRoot(SB_ASSET_DIR);
        engine::Screen::Reset();
        auto* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(GameLayers::Ground);
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});

        content::RegisterPlayerTemplates();
        player = content::player::AddPlayer(nullptr, {0.0f, 1.05f, 0.0f});
        main = player->GetComponent<CodeBase::Player::PlayerMain>();
        main->playerMovement->isMobileController = true;  // the flags come from the setters only
        changer = main->weaponChanger;
        manager = player->GetComponentInChildren<CodeBase::Weapons::WeaponManager>();
        rifle = player->GetComponentInChildren<CodeBase::Weapons::RifleGun>();
        shotgun = player->GetComponentInChildren<CodeBase::Weapons::Shotgun>();
        launcher = player->GetComponentInChildren<CodeBase::Weapons::GranadeLauncher>();
        ammo = main->ammo;
        // Straight shots unless a test asks for spread.
        rifle->isSpreadShooting = false;
        shotgun->isSpreadShooting = false;

        hub = engine::GameObject::Create("LevelServices");
        auto* services = hub->AddComponent<CodeBase::Infrastructure::LevelServices>();
        panel = engine::GameObject::Create("ActionPanel", hub->transform())->AddComponent<ActionPanel>();
        services->ActionPanel = panel;
        panel->slot1WeaponEnum = WeaponEnum::M16_Gun;
        panel->slot2WeaponEnum = WeaponEnum::shotgun;
        panel->slot3WeaponEnum = WeaponEnum::granadeLauncher;
        panel->healthPackAmount = 2;
        if (options.edit) options.edit(*this);

        main->Construct(services, nullptr, nullptr, nullptr, nullptr);
        panel->Construct(main);
        for (engine::GameObject* root : {player, hub})
            for (auto* s : root->GetComponentsInChildren<CodeBase::Infrastructure::IInitializable>())
                s->InitNSubscribes();
        if (options.start) Start();
    }
    ~ArsenalRig() {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Resources::ResetRoot();
    }

    void Start() {
        for (auto* s : player->GetComponentsInChildren<CodeBase::Infrastructure::IStartable>()) s->StartOnLoaded();
    }

    CodeBase::Player::PlayerInputSystem* flags() const { return main->playerInputSystem; }
    engine::Camera* camera() const { return engine::Camera::main(); }
    void Frames(int n) { rt.RunFrames(n, kDt); }
    // One frame with the key down, then its release.
    void Key(engine::KeyCode key) {
        in.QueueKeyDown(key);
        Frames(1);
        in.QueueKeyUp(key);
        Frames(1);
    }
    // One shot by input: the flag held for one frame.
    void Fire() {
        flags()->SetShoot(true);
        Frames(1);
        flags()->SetShoot(false);
    }
    bool Shown(const GunParentClass* gun) const { return gun->gameObject()->activeInHierarchy(); }

    // A static block in front of the player at eye height, `distance` along +z.
    engine::GameObject* Block(const std::string& name, int layer, float distance) {
        auto* block = engine::GameObject::Create(name);
        block->SetLayer(layer);
        block->transform()->SetPosition({0.0f, 1.5f, distance});
        block->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 3.0f, 1.0f});
        return block;
    }
    // A bare zombie: a collider on the Enemy layer and its health.
    CodeBase::Enemy::EnemyHealth* Zombie(const std::string& name, float distance, float health = 1000.0f) {
        auto* zombie = Block(name, GameLayers::Enemy, distance)->AddComponent<CodeBase::Enemy::EnemyHealth>();
        zombie->healthAmountMax = health;
        zombie->SetEnemyHealth(health);
        return zombie;
    }

    std::vector<engine::TrailRenderer*> Tracers() const { return rt.FindObjectsOfType<engine::TrailRenderer>(); }
};

}  // namespace arsenaltest
