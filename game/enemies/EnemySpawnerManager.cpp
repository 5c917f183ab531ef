/*
 * Drives a level from its first wave to the win countdown. StartWave reads the counts of the
 * current wave, spawns them and announces the wave; the shared death event then shrinks the list
 * of living zombies until EndCheck finds it empty. EndCheck starts a Timer that leads back into
 * StartWave, or into EndAllWave when the table has no further wave. InitNSubscribes has to run
 * before zombies die, or their deaths go uncounted, and ReadWave must precede SpawnWave.
 */
#include "game/enemies/EnemySpawnerManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavigationSystem.h"
#include "game/architecture/GameAnalytics.h"
#include "game/architecture/IGameFactory.h"
#include "game/architecture/IStaticDataService.h"
#include "game/defence/IResourcesService.h"
#include "game/enemies/CSVReader.h"
#include "game/enemies/EnemyZombie.h"
#include "game/enemies/WaveCell.h"

namespace CodeBase::Enemy::Spawners {

namespace {

// ReadWave casts columns 0 to 11 straight to ZombieType, so the table's column order has to follow
// the enum's values.
constexpr int kTypeCount = 12;
// Far below a frame: the countdown looks at the game clock again on the next frame.
constexpr float kNextFrame = 1e-6f;
// Ends a wait that is within 0.00001 s of its due time, so a rounding error doesn't cost another
// frame.
constexpr double kTimeEpsilon = 1e-5;

// A count the wave's dictionary can hold; anything else counts as 0.
bool ParseCount(std::string_view cell, int& out) {
    // On failure `out` is left untouched. 3000000000 fits 64 bits but not an int, so it is refused
    // here rather than cut short by the cast.
    const std::optional<std::int64_t> value = WaveCountCell(cell);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(*value);
    return true;
}

// Makes control characters visible in the log: the reader keeps a carriage return before a line
// feed, so a row's last cell may end in one.
std::string Shown(const std::string& cell) {
    std::string out;
    for (char c : cell) {
        if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

}  // namespace

void EnemySpawnerManager::Construct(Infrastructure::IGameFactory* gameFactory,
                                    Logic::ResourcesLoot::IResourcesService* resourcesService,
                                    Infrastructure::IStaticDataService* staticDataService, Logic::CSVReader* cSVReader,
                                    Infrastructure::GameAnalytics* analytics) {
    _gameFactory = gameFactory;
    _resourcesService = resourcesService;
    _staticDataService = staticDataService;
    _cSVReader = cSVReader;
    _analytics = analytics;
}

void EnemySpawnerManager::InitNSubscribes() {
    // The event is static and outlives this object; dropping an earlier subscription first keeps a
    // second call from counting each death twice.
    EnemyHealth::OnDead.Unsubscribe(this);
    EnemyHealth::OnDead.Subscribe(this, [this](EnemyHealth* sender, const EnemyHealth::OnDeadEventArgs& args) {
        EnemyHealth_OnDead(sender, args);
    });
}

void EnemySpawnerManager::StartOnLoaded() {
    spawnerArray.clear();
    for (engine::GameObject* point : engine::Runtime::Current().FindGameObjectsWithTag("ZombieSpawner"))
        spawnerArray.emplace_back(point);
    if (Logic::CSVReader* reader = _cSVReader.get()) csvData = reader->GetCSVData();
    else engine::Log::Error("EnemySpawnerManager: no wave table reader; the level has no waves");
    // Made before the first wave: a first wave that spawns nothing starts a countdown at once, and
    // that countdown's source must be the one an early start cancels.
    token.emplace();
    StartWave();
}

void EnemySpawnerManager::StartWave() {
    // Stops a countdown still pending, which would otherwise start another wave on top of this
    // one. Zombies still alive stay in the list and count towards the new wave.
    if (token) token->Cancel();
    ReadWave();
    SpawnWave();
    OnStartWave.Raise(waveName);
    if (_analytics) _analytics->LogEvent("Start: " + waveName);
    // Nothing to clear: the wave ends now, as if its last zombie had died.
    if (zombieCounterList.empty()) EndCheck();
}

void EnemySpawnerManager::ReadWave() {
    zombieTypeDictionary.clear();
    waveName = "Wave: " + std::to_string(waveNumber);
    for (std::size_t i = 0; i < csvData.size(); ++i) {
        // The whole cell must match, so "Wave: 1" does not pick up "Wave: 10". The search runs on
        // after a match: a later row with the same name overwrites the counts. No match leaves the
        // dictionary empty, and the wave spawns nothing.
        if (csvData[i] != waveName) continue;
        for (int v = 0; v < kTypeCount; ++v) {
            const auto type = static_cast<ZombieType>(v);
            // With the name in cell 13, type 0 is read from cell 14 and type 11 from cell 25.
            const std::size_t at = i + 1 + static_cast<std::size_t>(v);
            int count = 0;
            if (at >= csvData.size()) {
                engine::Log::Error("EnemySpawnerManager: \"" + waveName + "\" has no cell for column " +
                                   std::to_string(v + 1) + " (" + Data::NameOf(type) + "); it counts as 0");
            } else if (!ParseCount(csvData[at], count)) {
                engine::Log::Error("EnemySpawnerManager: \"" + waveName + "\" column " + std::to_string(v + 1) + " (" +
                                   Data::NameOf(type) + ") holds \"" + Shown(csvData[at]) +
                                   "\", not an integer; it counts as 0");
                count = 0;
            }
            zombieTypeDictionary[type] = count;
        }
    }
    // From here on waveNumber names the following wave, which is what EndCheck looks up: while
    // "Wave: 1" is being fought it is 2.
    waveNumber += 1;
}

int EnemySpawnerManager::CrowdRoom() const {
    const engine::NavigationSystem* navigation = engine::NavigationSystem::Find();
    if (!navigation) return -1;
    int alive = 0;
    for (const auto& z : zombieCounterList)
        if (z) ++alive;
    // Held at 0 because -1 means no navigation: a limit of 100 with 120 alive gives 0, not -20.
    return std::max(0, navigation->settings().maxAgents - alive);
}

void EnemySpawnerManager::SpawnWave() {
    // Summed in 64 bits, since twelve large counts can exceed an int. Negative counts add nothing.
    std::int64_t total = 0;
    for (const auto& [type, count] : zombieTypeDictionary) total += std::max(count, 0);

    std::vector<glm::vec3> points;
    for (const auto& point : spawnerArray)
        if (point) points.push_back(point->transform()->position());

    std::int64_t budget = total;
    if (total > 0 && points.empty()) {
        engine::Log::Error("EnemySpawnerManager: \"" + waveName + "\" has " + std::to_string(total) +
                           " zombie(s) to place but the level has no spawn point tagged \"ZombieSpawner\"");
        // Also keeps the placing loop below from running for ever, as its tally only advances
        // inside the loop over the points.
        budget = 0;
    }
    const int room = CrowdRoom();
    if (budget > 0 && room >= 0 && budget > room) {
        engine::Log::Error("EnemySpawnerManager: \"" + waveName + "\" asks for " + std::to_string(total) +
                           " zombies; the navigation crowd has room for " + std::to_string(room) + ", so " +
                           std::to_string(budget - room) + " are not spawned");
        budget = room;
    }

    // The map is ordered by type, so a shortage falls on the later types: counts of 6 and 5 with
    // room for 8 become 6 and 2.
    for (const auto& [type, count] : zombieTypeDictionary) {
        const int c = static_cast<int>(std::min<std::int64_t>(std::max(count, 0), budget));
        budget -= c;
        // Each type starts over at the first point and cycles through them.
        int tally = 0;
        // Five zombies over three points are placed 2, 2 and 1. The tally counts attempts, so a
        // spawn that fails is not retried and the loop still ends.
        while (tally < c) {
            for (const glm::vec3& point : points) {
                if (tally >= c) break;
                SpawnZombie(type, point);
                ++tally;
            }
        }
    }
    // Raised once for the whole wave, even when nothing was spawned.
    OnEnemyAmountChanged.Raise(GetEnemyAmount());
}

void EnemySpawnerManager::SpawnZombie(ZombieType type, const glm::vec3& point) {
    const float speed = engine::Random::Range(minSpeed, maxSpeed);
    const float scale = engine::Random::Range(minScale, maxScale);
    // The editor values are full widths centred on the point: 4 gives an offset between -2 and 2.
    // The height stays that of the point.
    const float dx = engine::Random::Range(-randomSpawnX / 2.0f, randomSpawnX / 2.0f);
    const float dz = engine::Random::Range(-randomSpawnZ / 2.0f, randomSpawnZ / 2.0f);
    if (!_gameFactory) {
        engine::Log::Error("EnemySpawnerManager: no game factory; " + Data::NameOf(type) + " is not spawned");
        return;
    }
    engine::GameObject* made = _gameFactory->CreateZombie(type, {point.x + dx, point.y, point.z + dz});
    if (!made) return;  // the factory has said why
    auto* zombie = made->GetComponent<EnemyZombie>();
    if (!zombie) {
        engine::Log::Error("EnemySpawnerManager: the template of " + Data::NameOf(type) +
                           " has no EnemyZombie on its root; it cannot be counted and is removed");
        engine::Object::Destroy(made);
        return;
    }
    zombie->Construct(_resourcesService.get(), _staticDataService);
    // Without static data or a record for the type, the zombie is still initialised, with 0 for
    // both values, and counted.
    float health = 0.0f, damage = 0.0f;
    if (_staticDataService) {
        const auto& records = _staticDataService->ForEnemyDictionary();
        if (auto it = records.find(type); it != records.end() && it->second) {
            health = static_cast<float>(it->second->MaxHealth);
            damage = it->second->Damage;
        }
    }
    zombie->Init(health, damage, speed, scale);
    // Reached only once the zombie is set up, so failed spawns never enter the count that holds
    // the wave open.
    zombieCounterList.emplace_back(zombie);
}

bool EnemySpawnerManager::HasWaveCell(int number) const {
    const std::string name = "Wave: " + std::to_string(number);
    // Has to build the same name as ReadWave. A gap in the numbering ends the level: with waves 1,
    // 2 and 4, clearing 2 leads to the win countdown.
    return std::find(csvData.begin(), csvData.end(), name) != csvData.end();
}

void EnemySpawnerManager::EnemyHealth_OnDead(EnemyHealth* sender, const EnemyHealth::OnDeadEventArgs&) {
    // The death is raised before the zombie's object is destroyed, so its components can still be
    // looked up here.
    EnemyZombie* zombie = sender ? sender->GetComponent<EnemyZombie>() : nullptr;
    if (!zombie) return;
    auto it = std::find_if(zombieCounterList.begin(), zombieCounterList.end(),
                           [zombie](const engine::Ref<EnemyZombie>& z) { return z.get() == zombie; });
    // A repeated notice of a zombie already counted, or one this manager did not spawn.
    if (it == zombieCounterList.end()) return;
    zombieCounterList.erase(it);
    // Zombies removed without dying would keep the wave open for ever.
    std::erase_if(zombieCounterList, [](const engine::Ref<EnemyZombie>& z) { return !z; });
    OnEnemyAmountChanged.Raise(GetEnemyAmount());
    EndCheck();
}

void EnemySpawnerManager::EndCheck() {
    if (!zombieCounterList.empty()) return;
    // The last wave takes this branch and returns, so neither OnEndWave nor the "End: " analytics
    // event is sent for it.
    if (!HasWaveCell(waveNumber)) {
        RestartToken();
        Timer(token->Token(), static_cast<float>(endAllWaveTimeCounter), &EnemySpawnerManager::EndAllWave,
              ScreenTypeID::WinTimer);
        return;
    }
    engine::Log::Info("1111");
    OnEndWave.Raise();
    if (_analytics) _analytics->LogEvent("End: " + waveName);
    // StartWave cancelled the previous source when this wave began, so the countdown needs a new
    // one.
    RestartToken();
    Timer(token->Token(), nextWaveBecameTime, &EnemySpawnerManager::StartWave, ScreenTypeID::WaveInfoPanel);
}

void EnemySpawnerManager::EndAllWave() {
    // Passes the configured length, not `counter`, which has run down by now.
    OnEndAllWave.Raise(static_cast<float>(endAllWaveTimeCounter));
}

// The countdown that is replaced keeps its own source, so only an explicit start cancels it.
void EnemySpawnerManager::RestartToken() {
    token.emplace();
}

engine::Task EnemySpawnerManager::Timer(engine::CancellationToken cancellationToken, float seconds, Action endAction,
                                        ScreenTypeID id) {
    // Shared by both kinds of countdown and read through GetCounter. From 5 the event reports 5,
    // 4, 3, 2, 1 and then the action runs; 2.5 reports 2.5, 1.5, 0.5 and so takes three full
    // steps. A start of 0 or less reports nothing and goes straight to the action.
    counter = seconds;
    while (counter > 0.0f) {
        OnWaveTimerChanged.Raise(id, counter);
        // One second of game time, looked at once a frame: a time scale of 0 holds it.
        const double due = engine::Time::time + 1.0;
        // A cancelled delay returns false and leaves the coroutine without running the action.
        // Each due time is taken from the clock as the step begins, so a frame's overshoot is
        // carried along, not made up.
        while (engine::Time::time + kTimeEpsilon < due)
            if (!co_await engine::Delay(kNextFrame, cancellationToken)) co_return;
        counter = counter - 1.0f;
    }
    (this->*endAction)();
}

void EnemySpawnerManager::OnDestroy() {
    // The countdown and the static event's callback both use this object, so both must be cut off
    // before it goes.
    if (token) token->Cancel();
    EnemyHealth::OnDead.Unsubscribe(this);
}

}  // namespace CodeBase::Enemy::Spawners
