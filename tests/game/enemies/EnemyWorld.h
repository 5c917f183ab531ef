/*
 * Gives enemy tests a running level they can step frame by frame, with what happens written down
 * as lines of text in one shared trace. The fixture's constructor sets up the engine systems, the
 * templates and the floor; a test then places a player or bus if it cares where they stand, calls
 * RunContext, builds a wave manager with Manager, and begins it with Start. That order matters:
 * RunContext fills in a missing player or bus and makes the wallet that Manager passes on.
 * Analytics events, manager events and one log message land in the trace in the order they occur,
 * so a test can check sequence as well as content.
 */
#pragma once
// A level in miniature for the zombies and the wave manager: a navigable floor, a player, a bus
// with a trigger zone, the level's container, and a factory that makes either the real zombie
// templates or bare zombies (a health and a root, nothing else) while recording where it made them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/enemies/EnemyContent.h"
#include "content/templates/Templates.h"
#include "engine/analytics/AnalyticsBackend.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Core.h"
#include "engine/di/SceneContext.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISystem.h"
#include "game/architecture/GameAnalytics.h"
#include "game/architecture/GameLayers.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/IGameFactory.h"
#include "game/architecture/LevelServices.h"
#include "game/architecture/LocalDiContainer.h"
#include "game/architecture/StaticDataService.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/Inventory.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/CSVReader.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/enemies/EnemyZombie.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"
#include "game/ui/CanvasMain.h"

namespace enemytest {

using CodeBase::Enemy::EnemyHealth;
using CodeBase::Enemy::EnemyZombie;
using CodeBase::Enemy::ZombieType;
using CodeBase::Enemy::Spawners::EnemySpawnerManager;
using CodeBase::Enemy::Spawners::ScreenTypeID;
using Lines = std::vector<std::string>;

// A fixed step lets tests turn frames into time: 90 frames are 1.5 s.
inline constexpr float kDt = 1.0f / 60.0f;

// Sends each event into the test's trace, and says at once that it is available.
class TraceBackend : public engine::AnalyticsBackend {
public:
    // The vector is borrowed, so it must outlive the backend.
    explicit TraceBackend(Lines* out) : _out(out) {}
    // The callback runs before this call returns, so no frame has to pass before the analytics
    // count as ready.
    void CheckDependenciesAsync(CheckCallback onDone) override { onDone(true, kStatusAvailable); }
    // Parameters are dropped; a test can check that an event was sent and when, but not its
    // values.
    void LogEvent(const std::string& name, const std::vector<engine::AnalyticsParameter>&) override {
        _out->push_back("analytics " + name);
    }

private:
    Lines* _out;
};

struct Spawned {
    ZombieType type;
    glm::vec3 position;
};

// Only CreateZombie does any work. The three lists stay empty, and the player and canvas calls
// return null, because the fixture makes those objects itself.
class RecordingFactory : public CodeBase::Infrastructure::IGameFactory {
public:
    // Read at each CreateZombie call, so a change applies from the next zombie on.
    bool realTemplates = false;
    // Kept in the order of the requests; Cleanup does not empty it.
    std::vector<Spawned> made;

    const std::vector<engine::Ref<CodeBase::Infrastructure::ISavedProgressReader>>& ProgressReaders() const override {
        return _readers;
    }
    const std::vector<engine::Ref<CodeBase::Infrastructure::ISavedProgress>>& ProgressWriters() const override {
        return _writers;
    }
    const std::vector<engine::Ref<CodeBase::Infrastructure::IInitializable>>& Subscribers() const override {
        return _subscribers;
    }
    engine::GameObject* CreateZombie(ZombieType type, const glm::vec3& position) override {
        // Recorded before the object is made, so the size used in the name below already counts
        // this zombie: the first bare one is "Zombie 1".
        made.push_back({type, position});
        if (realTemplates)
            return engine::Object::Instantiate(engine::Template(content::enemies::ZombiePath(type)), position,
                                               glm::quat(1, 0, 0, 0));
        auto* g = engine::GameObject::Create("Zombie " + std::to_string(made.size()));
        g->transform()->SetPosition(position);
        auto* zombie = g->AddComponent<EnemyZombie>();
        // Wired by hand, since a bare zombie has no template to do it and Kill reaches the health
        // through this field.
        zombie->EnemyHealth = g->AddComponent<EnemyHealth>();
        return g;
    }
    engine::GameObject* CreatePlayer(engine::GameObject*) override { return nullptr; }
    engine::GameObject* CreateCanvas() override { return nullptr; }
    void CreateSpawner(const std::string&, const glm::vec3&, CodeBase::StaticData::MonsterTypeId) override {}
    void Cleanup() override {}

private:
    std::vector<engine::Ref<CodeBase::Infrastructure::ISavedProgressReader>> _readers;
    std::vector<engine::Ref<CodeBase::Infrastructure::ISavedProgress>> _writers;
    std::vector<engine::Ref<CodeBase::Infrastructure::IInitializable>> _subscribers;
};

class EnemyWorld : public ::testing::Test {
protected:
    explicit EnemyWorld(int maxAgents = 512) {
        // Static state outlives a test, so it is cleared here and again in the destructor.
        CodeBase::Infrastructure::GameStatics::Reset();
        // The fixed seed makes random draws repeat from run to run. An extra draw early in a test
        // shifts the ones after it.
        engine::Random::InitState(77);
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(SB_ASSET_DIR);
        engine::InputSystem::Install(rt);
        rt.AddSystem(std::make_unique<engine::PhysicsWorld>());
        rt.AddSystem(std::make_unique<engine::AnimatorSystem>());
        engine::NavigationSettings settings;
        settings.maxAgents = maxAgents;
        nav = rt.AddSystem(std::make_unique<engine::NavigationSystem>(settings));
        nav->SetGeometrySource(nullptr);
        engine::UISystem::Install(rt);
        engine::RenderSystem::Install(rt);
        CodeBase::Infrastructure::GameLayers::Register();
        content::RegisterZombieTemplates();
        content::enemies::RegisterLootTemplates();

        auto* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(CodeBase::Infrastructure::GameLayers::Ground);
        // The box is 1 high with its centre at -0.5, so its top lies at y = 0, and 80 wide, so it
        // reaches from -40 to 40. The navigation quad below has the same height and extent; change
        // the two together.
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({80.0f, 1.0f, 80.0f});
        engine::NavMeshGeometry floor;
        floor.AddQuad({-40.0f, 0.0f, -40.0f}, {40.0f, 0.0f, 40.0f});
        nav->Build(floor);

        analytics = std::make_unique<CodeBase::Infrastructure::GameAnalytics>(std::make_shared<TraceBackend>(&trace));
        staticData.Load();
        // Only a message whose whole text is "1111" enters the trace. The sink captures this
        // fixture, so its id is kept for removal.
        logSink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.text == "1111") trace.push_back("log 1111");
        });
    }
    ~EnemyWorld() override {
        // Must go before the members do: a message logged later would otherwise write to a trace
        // that no longer exists.
        engine::Log::RemoveSink(logSink);
        // The time scale is global, so a test that slowed or stopped time would pass that on to
        // the next one.
        engine::Time::timeScale = 1.0f;
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::Resources::ResetRoot();
        engine::Log::SetConsoleEnabled(true);
    }

    // The player stands with its root a body's height above the floor, as the hero does.
    void AddPlayer(const glm::vec3& feet) {
        player = engine::GameObject::Create("Player");
        player->SetLayer(CodeBase::Infrastructure::GameLayers::Player);
        // With feet at y = 0 the root is at y = 1, half the capsule's height of 2.
        player->transform()->SetPosition(feet + glm::vec3(0.0f, 1.0f, 0.0f));
        auto* capsule = player->AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(2.0f);
        capsule->SetRadius(0.5f);
        playerHealth = player->AddComponent<CodeBase::Player::PlayerHealth>();
        playerHealth->maxHealth = 100.0f;
        player->AddComponent<CodeBase::Player::PlayerMain>()->playerHealth = playerHealth;
    }

    // A bus body the zombies hit and a trigger zone a little larger, where bus zombies stop.
    void AddBus(const glm::vec3& at) {
        bus = engine::GameObject::Create("Bus");
        bus->transform()->SetPosition(at);
        auto* main = bus->AddComponent<CodeBase::Logic::SurvivorBus::SurvivorBusMain>();
        auto* body = engine::GameObject::Create("Body", bus->transform());
        body->SetLayer(CodeBase::Infrastructure::GameLayers::Bus);
        body->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
        body->AddComponent<engine::BoxCollider>()->SetSize({3.0f, 3.0f, 9.0f});
        busHealth = body->AddComponent<CodeBase::Logic::HealthSystem>();
        busHealth->maxHealth = 1000.0f;
        // Called after maxHealth is set, so that the initialisation sees 1000 and not the default.
        busHealth->InitNSubscribes();
        main->HealthSystem = busHealth;
        auto* zone = engine::GameObject::Create("Zone", bus->transform());
        zone->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto* box = zone->AddComponent<engine::BoxCollider>();
        // Half a unit wider than the body on each side and at each end. For a bus at z = 30 the
        // zone begins at z = 25 and the body at 25.5, so a zombie coming from the middle meets the
        // trigger first.
        box->SetSize({4.0f, 2.0f, 10.0f});
        box->SetTrigger(true);
    }

    // The level's container, with whatever main objects the test made.
    void RunContext() {
        auto* hub = engine::GameObject::Create("LevelServices");
        hub->AddComponent<CodeBase::Infrastructure::LevelServices>();
        wallet = engine::GameObject::Create("Wallet", hub->transform())
                     ->AddComponent<CodeBase::Logic::ResourcesLoot::ResourcesService>();
        wallet->ResourcesServiceInit();
        engine::GameObject::Create("Canvas")->AddComponent<CodeBase::UI::CanvasMain>();
        engine::GameObject::Create("Inventory")->AddComponent<CodeBase::Logic::InventoryPlayer::Inventory>();
        // The defaults stand 60 apart on either side of the origin, leaving the middle free for
        // zombies. A test that wants other places must call AddPlayer or AddBus before RunContext.
        if (!player) AddPlayer({0.0f, 0.0f, -30.0f});
        if (!bus) AddBus({0.0f, 0.0f, 30.0f});
        auto* context = engine::GameObject::Create("SceneContext");
        auto* sc = context->AddComponent<engine::di::SceneContext>();
        sc->AddInstaller(context->AddComponent<CodeBase::Infrastructure::LocalDiContainer>());
        // Set before Run, so code that reads the static during the run already gets this test's
        // container.
        CodeBase::Infrastructure::LocalDiContainer::Instance =
            context->GetComponent<CodeBase::Infrastructure::LocalDiContainer>();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(sc->Run());
    }

    // A wave manager over `table` with spawn points at `points`; Start() runs its phases.
    EnemySpawnerManager* Manager(const std::string& table, const std::vector<glm::vec3>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto* p = engine::GameObject::Create("Spawn " + std::to_string(i + 1));
            // Nothing below hands these objects to the manager, so the tag is what marks them as
            // spawn points.
            p->SetTag("ZombieSpawner");
            p->transform()->SetPosition(points[i]);
        }
        auto* level = engine::GameObject::Create("Waves");
        reader = level->AddComponent<CodeBase::Logic::CSVReader>();
        reader->textAssetData = table;
        reader->ReadCSV();
        manager = level->AddComponent<EnemySpawnerManager>();
        // With both offsets at zero, a recorded position can be compared with its spawn point
        // directly.
        manager->randomSpawnX = 0.0f;
        manager->randomSpawnZ = 0.0f;
        // The manager gets plain pointers to the fixture's own services. The wallet is still null
        // if RunContext has not run.
        manager->Construct(&factory, wallet, &staticData, reader, analytics.get());
        // Subscribed here and not in Start, so that events raised while the phases begin are
        // traced too.
        manager->OnEnemyAmountChanged.Subscribe([this](int n) { trace.push_back("amount " + std::to_string(n)); });
        manager->OnStartWave.Subscribe([this](const std::string& w) { trace.push_back("start " + w); });
        manager->OnEndWave.Subscribe([this] { trace.push_back("end wave"); });
        manager->OnEndAllWave.Subscribe([this](float t) { trace.push_back("end all " + Number(t)); });
        manager->OnWaveTimerChanged.Subscribe([this](ScreenTypeID id, float t) {
            trace.push_back(std::string(id == ScreenTypeID::WinTimer ? "win " : "next ") + Number(t));
        });
        return manager;
    }
    // Kept apart from Manager so a test can adjust the manager's fields before anything runs.
    void Start() {
        manager->InitNSubscribes();
        manager->StartOnLoaded();
    }

    // Gives short, stable text for the trace: 2.5 becomes "2.500000" and then "2.5"; 10 becomes
    // "10.000000", then "10.", then "10". Stripping stops at the point, so the zero of 10
    // survives.
    static std::string Number(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    // A wave cell followed by twelve counts.
    static std::string Row(int wave, std::vector<int> counts) {
        // Pads short lists with zeros and cuts off anything past twelve: Row(1, {3}) gives "Wave:
        // 1;3" followed by eleven zeros.
        counts.resize(12, 0);
        std::string s = "Wave: " + std::to_string(wave);
        for (int c : counts) s += ";" + std::to_string(c);
        return s + "\n";
    }

    void Frames(int n) { rt.RunFrames(n, kDt); }
    // Frames until `line` shows in the trace; the number of frames it took, or -1.
    int FramesUntil(const std::string& line, int budget = 2000) {
        for (int i = 0; i <= budget; ++i) {
            // Looks before stepping, so a line already in the trace returns 0 without running a
            // frame. The whole trace is searched, so to wait for a repeat of a line, clear the
            // trace first.
            if (std::find(trace.begin(), trace.end(), line) != trace.end()) return i;
            rt.Frame(kDt);
        }
        return -1;
    }
    // Far more than a zombie's health, and dealt through TakeDamage so that death takes its usual
    // course.
    void Kill(EnemyZombie* zombie) { zombie->EnemyHealth->TakeDamage(1.0e6f); }
    std::vector<EnemyZombie*> Living() const {
        std::vector<EnemyZombie*> out;
        // Skips entries whose object is gone. Health is not looked at, and the returned pointers
        // are good only while their zombies exist.
        for (const auto& z : manager->GetZombies())
            if (z) out.push_back(z.get());
        return out;
    }

    // Declared first, so it exists before any object is created and is destroyed after the other
    // members. It owns the navigation system that nav points to.
    engine::Runtime rt;
    engine::NavigationSystem* nav = nullptr;
    // Declared before analytics, whose backend writes here, so it is destroyed after it.
    Lines trace;
    int logSink = 0;
    std::unique_ptr<CodeBase::Infrastructure::GameAnalytics> analytics;
    CodeBase::Infrastructure::StaticDataService staticData;
    RecordingFactory factory;
    // Null until AddPlayer runs; RunContext tests this and bus to decide what it still has to
    // make.
    engine::GameObject* player = nullptr;
    CodeBase::Player::PlayerHealth* playerHealth = nullptr;
    engine::GameObject* bus = nullptr;
    CodeBase::Logic::HealthSystem* busHealth = nullptr;
    CodeBase::Logic::ResourcesLoot::ResourcesService* wallet = nullptr;
    CodeBase::Logic::CSVReader* reader = nullptr;
    EnemySpawnerManager* manager = nullptr;
};

}  // namespace enemytest
