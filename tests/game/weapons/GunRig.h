#pragma once
// The hero's own template with its rifle on a floor, constructed and driven through the level's
// phases, with the shots and reloads recorded and targets placed in front of the player.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentPaths.h"
#include "content/player/PlayerContent.h"
#include "content/templates/Templates.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/GunReload.h"
#include "game/weapons/RifleGun.h"
#include "game/weapons/WeaponTypeHolder.h"

namespace guntest {

using CodeBase::Infrastructure::GameLayers;
using CodeBase::Weapons::AmmoId;
using CodeBase::Weapons::GunParentClass;
using CodeBase::Weapons::GunReload;

// Exact in binary, so frame times meet fire intervals and timers without rounding doubts.
constexpr float kDt = 1.0f / 64.0f;

struct Shot {
    AmmoId ammoId;
    GunParentClass* gun;
    double time;
};

struct GunRig {
    engine::Runtime rt;
    engine::InputSystem& in = engine::InputSystem::Install(rt);
    engine::PhysicsWorld* physics = rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::GameObject* player = nullptr;
    CodeBase::Player::PlayerMain* main = nullptr;
    CodeBase::Weapons::RifleGun* gun = nullptr;
    GunReload* reload = nullptr;
    CodeBase::Weapons::Ammo* ammo = nullptr;
    CodeBase::Infrastructure::AudioService* audio = nullptr;
    std::vector<Shot> shots;
    std::vector<GunParentClass*> reloads;
    // Runs inside every OnShoot, after the store has taken its round.
    std::function<void()> onShot;

    struct Options {
        bool mobile = true;  // the flags come from the setters only
        bool audio = false;
        std::string assetRoot = SB_ASSET_DIR;
        // Changes the template's values before the root constructs.
        std::function<void(GunRig&)> edit;
    };

    GunRig() : GunRig(Options{}) {}
    explicit GunRig(Options options) {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Random::InitState(7);
        engine::Resources::SetRoot(options.assetRoot);
        engine::Screen::Reset();
        auto* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(GameLayers::Ground);
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});

        if (options.audio) {
            content::RegisterStartupTemplates();
            audio = engine::Object::Instantiate(engine::Template(content::ContentPaths::Audio))
                        ->GetComponent<CodeBase::Infrastructure::AudioService>();
        }
        content::RegisterPlayerTemplates();
        player = content::player::AddPlayer(nullptr, {0.0f, 1.05f, 0.0f});
        main = player->GetComponent<CodeBase::Player::PlayerMain>();
        main->playerMovement->isMobileController = options.mobile;
        gun = player->GetComponentInChildren<CodeBase::Weapons::RifleGun>();
        reload = gun->GetComponent<GunReload>();
        ammo = main->ammo;
        // Straight shots unless a test asks for spread.
        gun->isSpreadShooting = false;
        if (options.edit) options.edit(*this);

        main->Construct(nullptr, nullptr, nullptr, nullptr, audio);
        for (auto* s : player->GetComponentsInChildren<CodeBase::Infrastructure::IInitializable>())
            s->InitNSubscribes();
        GunParentClass::OnShoot.Subscribe(this, [this](AmmoId id, GunParentClass* g) {
            shots.push_back({id, g, engine::Time::time});
            if (onShot) onShot();
        });
        GunReload::OnReload.Subscribe(this, [this](GunParentClass* g) { reloads.push_back(g); });
        for (auto* s : player->GetComponentsInChildren<CodeBase::Infrastructure::IStartable>()) s->StartOnLoaded();
    }
    ~GunRig() {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Resources::ResetRoot();
    }

    CodeBase::Player::PlayerInputSystem* flags() const { return main->playerInputSystem; }
    engine::Camera* camera() const { return engine::Camera::main(); }
    void Frames(int n) { rt.RunFrames(n, kDt); }
    // One shot by input: the flag held for one frame.
    void Fire() {
        flags()->SetShoot(true);
        Frames(1);
        flags()->SetShoot(false);
    }
    void Face(float yawDegrees) { player->transform()->SetEulerAngles({0.0f, yawDegrees, 0.0f}); }

    // A static block in front of the player at eye height, `distance` along +z.
    engine::GameObject* Block(const std::string& name, int layer, float distance) {
        auto* block = engine::GameObject::Create(name);
        block->SetLayer(layer);
        block->transform()->SetPosition({0.0f, 1.5f, distance});
        block->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 3.0f, 1.0f});
        return block;
    }
    // A bare zombie: a collider on the Enemy layer and its health.
    CodeBase::Enemy::EnemyHealth* Zombie(const std::string& name, float distance, float health = 100.0f) {
        auto* zombie = Block(name, GameLayers::Enemy, distance)->AddComponent<CodeBase::Enemy::EnemyHealth>();
        zombie->healthAmountMax = health;
        return zombie;
    }

    std::vector<engine::TrailRenderer*> Tracers() const { return rt.FindObjectsOfType<engine::TrailRenderer>(); }
    int Impacts() const {
        int n = 0;
        for (auto* burst : rt.FindObjectsOfType<engine::ParticleBurst>())
            if (burst->gameObject()->name() == "BulletImpact") ++n;
        return n;
    }
    engine::GameObject* Impact() const {
        for (auto* burst : rt.FindObjectsOfType<engine::ParticleBurst>())
            if (burst->gameObject()->name() == "BulletImpact") return burst->gameObject();
        return nullptr;
    }

    // Follows a tracer until it is gone: where it stood first and last, and for how many frames.
    struct Flight {
        glm::vec3 first{0.0f};
        glm::vec3 last{0.0f};
        int frames = 0;
        bool gone = false;
        bool impact = false;  // an impact effect appeared during the flight
        glm::vec3 impactPosition{0.0f};
        glm::vec3 impactForward{0.0f};
    };
    Flight Fly(engine::TrailRenderer* tracer, int maxFrames = 60) {
        Flight f;
        engine::Ref<engine::TrailRenderer> ref(tracer);
        f.first = f.last = tracer->transform()->position();
        for (; f.frames < maxFrames; ++f.frames) {
            Frames(1);
            if (engine::GameObject* impact = Impact(); impact && !f.impact) {
                f.impact = true;
                f.impactPosition = impact->transform()->position();
                f.impactForward = impact->transform()->forward();
            }
            if (!ref) {
                f.gone = true;
                break;
            }
            f.last = ref->transform()->position();
        }
        return f;
    }
};

}  // namespace guntest
