#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"
#include "game/data/ZombieType.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/ScreenTypeID.h"

namespace CodeBase::Infrastructure {
class GameAnalytics;
class IGameFactory;
class IStaticDataService;
}  // namespace CodeBase::Infrastructure
namespace CodeBase::Logic {
class CSVReader;
}
namespace CodeBase::Logic::ResourcesLoot {
class IResourcesService;
}
namespace CodeBase::Enemy {
class EnemyZombie;
}

namespace CodeBase::Enemy::Spawners {

// Runs the level's waves: reads each wave's counts from the wave table, spreads the zombies over
// the spawn points, counts the living through the shared death event, and when a wave is cleared
// counts down to the next one, or after the last to the win. The countdowns step once a second of
// game time and are cancelled by an early StartWave and by the manager's destruction.
class EnemySpawnerManager : public engine::Component,
                            public Infrastructure::IInitializable,
                            public Infrastructure::IStartable {
public:
    static constexpr float minSpeed = 2.0f;
    static constexpr float maxSpeed = 3.5f;
    static constexpr float minScale = 0.6f;
    static constexpr float maxScale = 0.8f;

    // Spawner properties (editor values).
    float randomSpawnX = 0.0f;
    float randomSpawnZ = 0.0f;
    // Wave properties (editor values).
    int endAllWaveTimeCounter = 10;
    float nextWaveBecameTime = 5.0f;

    engine::Event<int> OnEnemyAmountChanged;  // zombies alive
    engine::Event<const std::string&> OnStartWave;
    engine::Event<> OnEndWave;
    engine::Event<float> OnEndAllWave;                      // the win countdown's length
    engine::Event<ScreenTypeID, float> OnWaveTimerChanged;  // which countdown, seconds left

    void Construct(Infrastructure::IGameFactory* gameFactory, Logic::ResourcesLoot::IResourcesService* resourcesService,
                   Infrastructure::IStaticDataService* staticDataService, Logic::CSVReader* cSVReader,
                   Infrastructure::GameAnalytics* analytics);

    void InitNSubscribes() override;
    void StartOnLoaded() override;
    void StartWave();

    int GetEnemyAmount() const { return static_cast<int>(zombieCounterList.size()); }
    const std::string& GetWaveName() const { return waveName; }
    int GetWaveNumber() const { return waveNumber; }
    float GetCounter() const { return counter; }
    const std::map<ZombieType, int>& GetZombieTypeDictionary() const { return zombieTypeDictionary; }
    const std::vector<engine::Ref<EnemyZombie>>& GetZombies() const { return zombieCounterList; }

    Infrastructure::IGameFactory* gameFactory() const { return _gameFactory; }
    Logic::ResourcesLoot::IResourcesService* resourcesService() const { return _resourcesService.get(); }

    void OnDestroy() override;

private:
    using Action = void (EnemySpawnerManager::*)();

    void ReadWave();
    void SpawnWave();
    void SpawnZombie(ZombieType type, const glm::vec3& point);
    // How many more zombies the navigation crowd can take; -1 without navigation.
    int CrowdRoom() const;
    bool HasWaveCell(int number) const;
    void EnemyHealth_OnDead(EnemyHealth* sender, const EnemyHealth::OnDeadEventArgs& args);
    // The end of a wave: the next-wave countdown, or after the last wave the win countdown.
    void EndCheck();
    void EndAllWave();
    void RestartToken();
    engine::Task Timer(engine::CancellationToken cancellationToken, float seconds, Action endAction, ScreenTypeID id);

    std::vector<engine::Ref<engine::GameObject>> spawnerArray;
    std::vector<engine::Ref<EnemyZombie>> zombieCounterList;
    engine::Ref<Logic::CSVReader> _cSVReader;
    std::vector<std::string> csvData;
    float counter = 0.0f;
    std::string waveName = "Wave1";
    int waveNumber = 1;
    std::map<ZombieType, int> zombieTypeDictionary;
    std::optional<engine::CancellationTokenSource> token;

    // The wallet is a level component; the other three are global services that outlive the level.
    engine::Ref<Logic::ResourcesLoot::IResourcesService> _resourcesService;
    Infrastructure::IStaticDataService* _staticDataService = nullptr;
    Infrastructure::GameAnalytics* _analytics = nullptr;
    Infrastructure::IGameFactory* _gameFactory = nullptr;
};

}  // namespace CodeBase::Enemy::Spawners
