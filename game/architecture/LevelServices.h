#pragma once
#include "engine/core/Component.h"

namespace CodeBase::Player {
class PlayerMain;
}
namespace CodeBase::Logic {
class LoseGameManager;
class CSVReader;
}  // namespace CodeBase::Logic
namespace CodeBase::Logic::ResourcesLoot {
class ResourcesService;
}
namespace CodeBase::Weapons {
class ActionPanel;
}
namespace CodeBase::UI {
class NotificationPanel;
class DamageIndicator;
}  // namespace CodeBase::UI
namespace CodeBase::Enemy::Spawners {
class EnemySpawnerManager;
}

namespace CodeBase::Infrastructure {

class GameAnalytics;
class IGameFactory;
class IStaticDataService;

// The level hub: hands the level's shared components their collaborators. The references are
// set by the scene and point at components of the same level.
class LevelServices : public engine::Component {
public:
    Logic::ResourcesLoot::ResourcesService* ResourcesService = nullptr;
    Logic::LoseGameManager* LoseGameManager = nullptr;
    Weapons::ActionPanel* ActionPanel = nullptr;
    UI::NotificationPanel* NotificationPanel = nullptr;
    Logic::CSVReader* CsvReader = nullptr;
    Enemy::Spawners::EnemySpawnerManager* EnemySpawnerManager = nullptr;
    UI::DamageIndicator* DamageIndicator = nullptr;

    void Construct(Player::PlayerMain* playerMain, IGameFactory* gameFactory, IStaticDataService* staticDataService,
                   GameAnalytics* analytics);
};

}  // namespace CodeBase::Infrastructure
