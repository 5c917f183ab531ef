#include "waves/WaveWorld.h"

#include <chrono>
#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/scenes/LevelScene.h"
#include "engine/analytics/TestAnalyticsBackend.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/architecture/GameAnalytics.h"
#include "game/architecture/GameStatics.h"
#include "game/defence/HealthSystem.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/enemies/CSVReader.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"
#include "tests/game/architecture/PlayStart.h"

namespace wavebench {

using namespace CodeBase;
using engine::GameObject;

namespace {

constexpr int kCrowd = 1000;
constexpr int kBootFrames = 900;

// The first wave of the bench's table: half plain zombies that chase the player, half that go
// for the bus; the wave manager spreads them over the street's spawn points.
int s_zombies = 0;

std::string BenchTable(int zombies) {
    std::string row = "Wave: 1;" + std::to_string(zombies / 2) + ";" + std::to_string(zombies - zombies / 2);
    for (int t = 2; t < 12; ++t) row += ";0";
    return "Wave;zombieDef_01;zombieDef_02\n" + row + "\n";
}

// "Level 1" as shipped, with a crowd of a thousand, a wider spread round the spawn points and
// the bench's table in place of the level's own.
void BenchLevel(engine::Scene& scene) {
    content::LevelLayout layout = content::Level1Layout();
    layout.crowdCapacity = kCrowd;
    layout.randomSpawnX = layout.randomSpawnZ = 12.0f;
    content::BuildLevelScene(scene, layout);
    for (GameObject* root : scene.GetRootGameObjects())
        if (auto* reader = root->GetComponentInChildren<Logic::CSVReader>(true))
            reader->textAssetData = BenchTable(s_zombies);
}

}  // namespace

WaveWorld::WaveWorld(int zombies) {
    s_zombies = zombies;
    _ok = Boot() && Steered() == zombies;
}

WaveWorld::~WaveWorld() {
    _rt.reset();
    if (_analytics) _analytics->Join();
    Infrastructure::GameStatics::Reset();
    Infrastructure::GameAnalytics::SetBackendFactory({});
    engine::DataDirectory::Reset();
    engine::Resources::ResetRoot();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

bool WaveWorld::Boot() {
    engine::Log::SetConsoleEnabled(false);
    Infrastructure::GameStatics::Reset();
    engine::Random::InitState(2024);
    _dataDir = std::filesystem::temp_directory_path() /
               ("sb-bench-waves-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(_dataDir);
    engine::DataDirectory::Set(_dataDir);
    engine::PlayerPrefs::Reload();
    engine::Resources::SetRoot(SB_ASSET_DIR);
    // No analytics: the events of a wave would only fill a list.
    _analytics = std::make_shared<engine::TestAnalyticsBackend>();
    _analytics->SetAnswer(false, "bench");
    auto backend = _analytics;
    Infrastructure::GameAnalytics::SetBackendFactory([backend] { return backend; });

    _rt = std::make_unique<engine::Runtime>();
    engine::Application::InstallSystems(*_rt, true);
    content::RegisterContent();
    engine::SceneManager::RegisterScene("Level 1", BenchLevel);
    _nav = _rt->GetSystem<engine::NavigationSystem>();
    _physics = _rt->GetSystem<engine::PhysicsWorld>();
    // The tutorial stops time until it is taken away: a stopped game would measure nothing.
    if (!harness::BootToPlay(*_rt, kDt, kBootFrames) || engine::SceneManager::activeSceneName() != "Level 1")
        return false;
    auto* player = _rt->FindObjectOfType<Player::PlayerMain>(false);
    auto* bus = _rt->FindObjectOfType<Logic::SurvivorBus::SurvivorBusMain>(false);
    if (!player || !bus || !player->GetPlayerHealth() || !bus->HealthSystem) return false;
    // Nobody wins or loses while measured: a lost level stops time and the frames with it.
    player->GetPlayerHealth()->maxHealth = player->GetPlayerHealth()->currentHealth = 1e9f;
    bus->HealthSystem->SetEnemyHealth(1e9f);
    if (engine::Time::timeScale != 1.0f) return false;
    return _nav && _nav->crowdCapacity() == kCrowd;
}

void WaveWorld::Frame() {
    _rt->Frame(kDt);
}

void WaveWorld::Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

std::vector<engine::NavMeshAgent*> WaveWorld::Agents() const {
    return _rt->FindObjectsOfType<engine::NavMeshAgent>();
}

int WaveWorld::Steered() const {
    return _nav ? _nav->agentCount() : 0;
}

}  // namespace wavebench
