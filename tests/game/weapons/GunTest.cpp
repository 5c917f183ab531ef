// The older stand-alone gun: its two fire timers, its per-frame log line, its tracers flown at a
// set speed, the refused speed, its shots that the store does not hear, its reload requests, and
// the player it is handed by the level's container.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/player/PlayerContent.h"
#include "engine/core/Core.h"
#include "engine/di/Container.h"
#include "engine/di/MonoInstaller.h"
#include "engine/di/SceneContext.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/GameStatics.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerInputSystem.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunParentClass.h"
#include "game/weapons/GunReload.h"

using CodeBase::Infrastructure::GameLayers;
using CodeBase::Weapons::AmmoId;
using CodeBase::Weapons::Gun;
using CodeBase::Weapons::GunParentClass;
using CodeBase::Weapons::GunReload;
using engine::GameObject;

namespace {

// Exact in binary, so frame times meet fire intervals and timers without rounding doubts.
constexpr float kDt = 1.0f / 64.0f;
constexpr float kInterval = 0.25f;  // 16 frames; a shot comes in the 17th, past it
constexpr float kBusy = 0.5f;

struct Shot {
    AmmoId ammoId;
    Gun* gun;
    double time;
};

// The hero on a floor with an older gun under its camera, a reload beside it, and the player's
// own store listening to the guns. The hero's rifle is never constructed, so it stays idle.
struct OldGunRig {
    engine::Runtime rt;
    engine::InputSystem& in = engine::InputSystem::Install(rt);
    engine::PhysicsWorld* physics = rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
    GameObject* player = nullptr;
    CodeBase::Player::PlayerMain* main = nullptr;
    CodeBase::Weapons::Ammo* ammo = nullptr;
    GameObject* gunObject = nullptr;
    Gun* gun = nullptr;
    GunReload* reload = nullptr;
    std::vector<Shot> shots;
    std::vector<GunParentClass*> reloads;
    int gunShotsHeardByTheStore = 0;

    explicit OldGunRig(const std::function<void(OldGunRig&)>& edit = {}) {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Random::InitState(7);
        engine::Resources::SetRoot(SB_ASSET_DIR);
        engine::Screen::Reset();
        auto* ground = GameObject::Create("Ground");
        ground->SetLayer(GameLayers::Ground);
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});

        content::RegisterPlayerTemplates();
        player = content::player::AddPlayer(nullptr, {0.0f, 1.05f, 0.0f});
        main = player->GetComponent<CodeBase::Player::PlayerMain>();
        ammo = main->ammo;
        ammo->InitNSubscribes();

        // Made asleep, so that its editor values are in place when it wakes.
        gunObject = GameObject::Create("OldGun", player->transform()->Find("CameraHolder/CameraRoot/Main Camera"));
        gunObject->SetActive(false);
        auto* muzzle = GameObject::Create("ShotPoint", gunObject->transform());
        muzzle->transform()->SetLocalPosition({0.0f, 0.0f, 0.3f});
        gun = gunObject->AddComponent<Gun>();
        gun->shotPoint = muzzle->transform();
        gun->gunShotFlash = muzzle->AddComponent<engine::ParticleBurst>();
        gun->ImpactParticleSystem = content::player::kBulletImpactTemplate;
        gun->bulletTrail = content::player::kBulletTrailTemplate;
        gun->bulletSpeed = 100.0f;
        gun->shootCounterMax = kInterval;
        gun->isAutoShooting = true;
        gun->layerMask = engine::LayerMask::Of(0) | engine::LayerMask::Of(GameLayers::Ground) |
                         engine::LayerMask::Of(GameLayers::Enemy);
        gun->enemyLayerMask = engine::LayerMask::Of(GameLayers::Enemy);
        gun->raycastCounterMax = 0.0f;
        gun->raycastRange = 50.0f;
        gun->ammoSlot = ammo;
        gun->ammoId = AmmoId::Rifle;
        gun->damageAmount = 10.0f;
        reload = gunObject->AddComponent<GunReload>();
        reload->reloadTimerMax = kBusy;
        reload->isReduceAmmo = true;
        reload->Construct(30);
        if (edit) edit(*this);
        gunObject->SetActive(true);
        gun->Construct(main);

        Gun::OnShoot.Subscribe(this, [this](AmmoId id, Gun* g) { shots.push_back({id, g, engine::Time::time}); });
        GunReload::OnReload.Subscribe(this, [this](GunParentClass* g) { reloads.push_back(g); });
        GunParentClass::OnShoot.Subscribe(this, [this](AmmoId, GunParentClass*) { ++gunShotsHeardByTheStore; });
    }
    ~OldGunRig() {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Resources::ResetRoot();
    }

    CodeBase::Player::PlayerInputSystem* flags() const { return main->playerInputSystem; }
    void Frames(int n) { rt.RunFrames(n, kDt); }

    // A static block straight ahead of the camera, `distance` along +z.
    GameObject* Block(const std::string& name, int layer, float distance) {
        auto* block = GameObject::Create(name);
        block->SetLayer(layer);
        block->transform()->SetPosition({0.0f, 1.5f, distance});
        block->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 3.0f, 1.0f});
        return block;
    }
    CodeBase::Enemy::EnemyHealth* Zombie(float distance, float health) {
        auto* zombie = Block("Zombie", GameLayers::Enemy, distance)->AddComponent<CodeBase::Enemy::EnemyHealth>();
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
};

// Fire held for one second with an interval of 16 frames: fire by input shoots at frames 1, 18,
// 35 and 52; with a zombie in the sights the aim has its own timer and shoots in the same frames.
TEST(OldGun, FireByInputAndAutoFireKeepTimersOfTheirOwn) {
    struct Case {
        const char* what;
        bool automatic;
        bool zombie;
        std::vector<int> shotFrames;
    };
    const Case cases[] = {
        {"automatic, nothing in the sights", true, false, {1, 18, 35, 52}},
        {"semi-automatic, nothing in the sights", false, false, {1}},
        {"automatic, a zombie in the sights", true, true, {1, 1, 18, 18, 35, 35, 52, 52}},
        {"semi-automatic, a zombie in the sights", false, true, {1, 1, 18, 35, 52}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OldGunRig rig([&](OldGunRig& r) { r.gun->isAutoShooting = c.automatic; });
        if (c.zombie) rig.Zombie(10.0f, 1e9f);
        rig.flags()->SetShoot(true);
        rig.Frames(64);
        std::vector<int> frames;
        for (const Shot& s : rig.shots) {
            frames.push_back(static_cast<int>(std::lround(s.time / kDt)));
            EXPECT_EQ(s.ammoId, AmmoId::Rifle);
            EXPECT_EQ(s.gun, rig.gun);
        }
        EXPECT_EQ(frames, c.shotFrames);
        EXPECT_TRUE(rig.gun->GetIsShooting());
    }
}

TEST(OldGun, WritesElseAndTheLatchToTheLogInEveryFrameTheFireIsNotHeld) {
    OldGunRig rig;
    engine::LogCapture log;
    rig.Frames(10);
    EXPECT_EQ(log.Count("Else,"), 10);
    EXPECT_EQ(log.Count("Else,false"), 10);
    rig.flags()->SetShoot(true);
    rig.Frames(10);
    EXPECT_EQ(log.Count("Else,"), 10);
    EXPECT_FALSE(rig.shots.empty());
    rig.flags()->SetShoot(false);
    rig.Frames(1);
    EXPECT_EQ(log.Count("Else,false"), 11);
    EXPECT_FALSE(rig.gun->GetIsShooting());
}

// Its shots are its own event: the store, which hears only the player's guns, takes nothing.
TEST(OldGun, ShotsTakeNothingFromTheMagazine) {
    OldGunRig rig;
    rig.flags()->SetShoot(true);
    rig.Frames(64);
    ASSERT_EQ(rig.shots.size(), 4u);
    EXPECT_EQ(rig.gunShotsHeardByTheStore, 0);
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 30);
    EXPECT_EQ(rig.gun->GetCurrentGunAmmo(), 30);
}

TEST(OldGun, AWallGetsTheTracerAndAnImpactAZombieGetsTheDamageAndNoImpact) {
    struct Case {
        const char* what;
        bool zombie;
        int impacts;
    };
    for (const Case& c : {Case{"wall", false, 1}, Case{"zombie", true, 0}}) {
        SCOPED_TRACE(c.what);
        OldGunRig rig([](OldGunRig& r) { r.gun->raycastCounterMax = 100.0f; });
        CodeBase::Enemy::EnemyHealth* zombie = c.zombie ? rig.Zombie(10.0f, 100.0f) : nullptr;
        if (!c.zombie) rig.Block("Wall", 0, 10.0f);
        rig.Frames(1);
        engine::LogCapture log;
        rig.flags()->SetShoot(true);
        rig.Frames(1);
        rig.flags()->SetShoot(false);
        ASSERT_EQ(rig.shots.size(), 1u);
        const std::vector<engine::TrailRenderer*> tracers = rig.Tracers();
        ASSERT_EQ(tracers.size(), 1u);
        engine::Ref<engine::TrailRenderer> tracer(tracers[0]);
        rig.Frames(8);  // some 9 units at 100 a second, and still within its trail time
        ASSERT_TRUE(tracer);
        EXPECT_NEAR(tracer->transform()->position().z, 9.5f, 1e-3f);  // the near face
        EXPECT_EQ(rig.Impacts(), c.impacts);
        if (zombie) {
            EXPECT_EQ(zombie->GetHealthAmount(), 90.0f);
        }
        // Unlike the player's guns, it names no zombie it hits.
        EXPECT_FALSE(log.Contains("Zombie"));
    }
}

// A tracer template that makes no trail is refused under this gun's name; the shot still lands.
TEST(OldGun, ATracerTemplateWithoutATrailIsRefusedAndTheShotStillHits) {
    OldGunRig rig([](OldGunRig& r) {
        engine::Template::Register("test/OldGunNoTrail", [](GameObject&) {});
        r.gun->bulletTrail = engine::Template("test/OldGunNoTrail");
        r.gun->raycastCounterMax = 100.0f;
    });
    CodeBase::Enemy::EnemyHealth* zombie = rig.Zombie(10.0f, 100.0f);
    rig.Frames(1);
    engine::LogCapture log;
    rig.flags()->SetShoot(true);
    rig.Frames(1);
    rig.flags()->SetShoot(false);
    EXPECT_TRUE(log.ContainsError("Gun: the tracer template test/OldGunNoTrail has no trail"));
    EXPECT_FALSE(log.ContainsError("GunParentClass"));
    EXPECT_EQ(rig.shots.size(), 1u);
    EXPECT_EQ(zombie->GetHealthAmount(), 90.0f);
    EXPECT_TRUE(rig.Tracers().empty());
}

// A tracer 20 units from its end at 100 units a second: it moves at that speed and is there after
// about 0.2 s (the twelfth frame, 0.1875 s, puts it past the end), then goes after its trail time.
TEST(OldGun, ATracerFliesAtItsSpeedAndArrivesAfterDistanceOverSpeed) {
    OldGunRig rig;
    rig.flags()->SetShoot(false);
    auto* copy = engine::Object::Instantiate(engine::Template(content::player::kBulletTrailTemplate),
                                             glm::vec3(1.0f, 2.0f, 3.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::TrailRenderer* trail = copy->GetComponent<engine::TrailRenderer>();
    engine::Ref<engine::TrailRenderer> tracer(trail);
    const glm::vec3 start{1.0f, 2.0f, 3.0f};
    const glm::vec3 end{1.0f, 2.0f, 23.0f};
    engine::LogCapture log;
    rig.gun->StartCoroutine(rig.gun->SpawnTrail(trail, end, glm::vec3(0.0f), false));
    EXPECT_TRUE(log.Contains("(1.00, 2.00, 23.00)"));
    const double started = engine::Time::time;
    double arrived = -1.0;
    float travelled = 0.0f;
    for (int frame = 1; frame <= 30; ++frame) {
        rig.Frames(1);
        ASSERT_TRUE(tracer);
        const glm::vec3 at = tracer->transform()->position();
        if (at == end) {
            arrived = engine::Time::time - started;
            break;
        }
        // On the line, one frame's flight further each frame it moves.
        EXPECT_NEAR(glm::distance(at, end) + glm::distance(at, start), 20.0f, 1e-3f);
        const float now = glm::distance(at, start);
        if (now != travelled) {
            EXPECT_NEAR(now - travelled, 100.0f * kDt, 1e-3f) << frame;
        }
        travelled = now;
    }
    EXPECT_NEAR(arrived, 0.2, 0.02);
    rig.Frames(static_cast<int>(std::ceil(trail->time / kDt)) + 1);
    EXPECT_FALSE(tracer);
}

TEST(OldGun, ATracerWhoseEndIsItsStartIsPlacedAtOnce) {
    OldGunRig rig;
    auto* copy = engine::Object::Instantiate(engine::Template(content::player::kBulletTrailTemplate),
                                             glm::vec3(0.0f, 1.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Ref<engine::TrailRenderer> tracer(copy->GetComponent<engine::TrailRenderer>());
    rig.gun->StartCoroutine(
        rig.gun->SpawnTrail(tracer, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f), true));
    // Landed within the call: the impact is there before any frame has passed.
    EXPECT_EQ(rig.Impacts(), 1);
    rig.Frames(8);
    EXPECT_FALSE(tracer);
}

// A speed of 0 or less would keep the tracer in the air for good: the gun says so when it wakes
// and its tracers land at once, while the shot itself works as ever.
TEST(OldGun, ATracerSpeedOfZeroOrLessIsRefusedAndItsTracersLandAtOnce) {
    for (float speed : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(speed);
        engine::LogCapture log;
        OldGunRig rig([=](OldGunRig& r) {
            r.gun->bulletSpeed = speed;
            r.gun->raycastCounterMax = 100.0f;
        });
        EXPECT_TRUE(log.ContainsError("\"OldGun\" has bulletSpeed"));
        rig.Block("Wall", 0, 10.0f);
        rig.flags()->SetShoot(true);
        rig.Frames(1);
        rig.flags()->SetShoot(false);
        ASSERT_EQ(rig.shots.size(), 1u);
        EXPECT_EQ(rig.Impacts(), 1);
        rig.Frames(8);
        EXPECT_TRUE(rig.Tracers().empty());
    }
    engine::LogCapture log;
    OldGunRig fine;
    EXPECT_FALSE(log.ContainsError("bulletSpeed"));
}

// An empty magazine turns the shot into a reload: no shot event, the magazine filled from the
// reserve, and the gun busy for the reload time. The reload's event carries no gun, since the
// reload looks for one of the player's guns on its object: a listener must not read it as one.
TEST(OldGun, AnEmptyMagazineAsksForAReloadWhoseEventCarriesNoGun) {
    OldGunRig rig;
    rig.ammo->SetAmmoMagazine(AmmoId::Rifle, 0);
    rig.flags()->SetShoot(true);
    rig.Frames(1);
    EXPECT_TRUE(rig.shots.empty());
    ASSERT_EQ(rig.reloads.size(), 1u);
    EXPECT_EQ(rig.reloads[0], nullptr);
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 30);
    EXPECT_EQ(rig.ammo->GetAmmo(AmmoId::Rifle), 60);
    EXPECT_TRUE(rig.reload->GetIsReloading());

    // Busy: fire held does nothing until the reload time has run out.
    rig.Frames(30);
    EXPECT_TRUE(rig.shots.empty());
    rig.Frames(4);
    ASSERT_EQ(rig.shots.size(), 1u);
    EXPECT_GT(rig.shots[0].time, kBusy);
}

TEST(OldGun, TheReloadInputRefillsThroughTheReloadBesideIt) {
    OldGunRig rig;
    rig.ammo->SetAmmoMagazine(AmmoId::Rifle, 12);
    rig.flags()->SetReload(true);
    rig.Frames(1);
    rig.flags()->SetReload(false);
    EXPECT_EQ(rig.reloads.size(), 1u);
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 30);
    EXPECT_EQ(rig.ammo->GetAmmo(AmmoId::Rifle), 72);
}

// The scene's context injects into the gun with the player it binds; without a context the gun
// still shoots, only the run test has nobody to ask.
TEST(OldGun, TheLevelsContainerHandsItThePlayer) {
    class PlayerInstaller : public engine::di::MonoInstaller {
    public:
        CodeBase::Player::PlayerMain* player = nullptr;
        void InstallBindings(engine::di::Container& c) override { c.Bind<CodeBase::Player::PlayerMain>(player); }
    };
    OldGunRig rig;
    rig.gun->Construct(nullptr);
    EXPECT_EQ(rig.gun->GetPlayerMovement(), nullptr);
    rig.flags()->SetShoot(true);
    rig.Frames(1);
    EXPECT_EQ(rig.shots.size(), 1u);

    auto* context = GameObject::Create("Context");
    auto* installer = context->AddComponent<PlayerInstaller>();
    installer->player = rig.main;
    auto* sc = context->AddComponent<engine::di::SceneContext>();
    sc->AddInstaller(installer);
    ASSERT_TRUE(sc->Run());
    EXPECT_EQ(rig.gun->GetPlayerMovement(), rig.main->playerMovement);
}

TEST(OldGun, HidingTheGunTakesItsTracersInFlightWithIt) {
    OldGunRig rig([](OldGunRig& r) { r.gun->bulletSpeed = 1.0f; });
    rig.flags()->SetShoot(true);
    rig.Frames(20);
    rig.flags()->SetShoot(false);
    ASSERT_EQ(rig.Tracers().size(), 2u);
    rig.gunObject->SetActive(false);
    rig.Frames(1);
    EXPECT_TRUE(rig.Tracers().empty());
}

}  // namespace
