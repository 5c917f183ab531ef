#include "game/enemies/EnemySpawnerManager.h"

#include "game/defence/ResourcesService.h"
#include "game/enemies/CSVReader.h"

namespace CodeBase::Enemy::Spawners {

void EnemySpawnerManager::Construct(Infrastructure::IGameFactory* gameFactory,
                                    Logic::ResourcesLoot::ResourcesService* resourcesService,
                                    Infrastructure::IStaticDataService* staticDataService, Logic::CSVReader* csvReader,
                                    Infrastructure::GameAnalytics* analytics) {
    _gameFactory = gameFactory;
    _resourcesService = resourcesService;
    _staticDataService = staticDataService;
    _csvReader = csvReader;
    _analytics = analytics;
}

}  // namespace CodeBase::Enemy::Spawners
