#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace CodeBase::Infrastructure {
class GameAnalytics;
class IGameFactory;
class IStaticDataService;
}  // namespace CodeBase::Infrastructure
namespace CodeBase::Logic {
class CSVReader;
}
namespace CodeBase::Logic::ResourcesLoot {
class ResourcesService;
}

namespace CodeBase::Enemy::Spawners {

// The wave manager. So far it keeps its collaborators; waves, countdowns and spawning are filled
// in with the enemies.
class EnemySpawnerManager : public engine::Component {
public:
    void Construct(Infrastructure::IGameFactory* gameFactory, Logic::ResourcesLoot::ResourcesService* resourcesService,
                   Infrastructure::IStaticDataService* staticDataService, Logic::CSVReader* csvReader,
                   Infrastructure::GameAnalytics* analytics);

    Infrastructure::IGameFactory* gameFactory() const { return _gameFactory; }
    Logic::ResourcesLoot::ResourcesService* resourcesService() const { return _resourcesService.get(); }

private:
    // Global services live for the run; the wallet and the reader are level components.
    Infrastructure::IGameFactory* _gameFactory = nullptr;
    engine::Ref<Logic::ResourcesLoot::ResourcesService> _resourcesService;
    Infrastructure::IStaticDataService* _staticDataService = nullptr;
    engine::Ref<Logic::CSVReader> _csvReader;
    Infrastructure::GameAnalytics* _analytics = nullptr;
};

}  // namespace CodeBase::Enemy::Spawners
