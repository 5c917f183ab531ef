#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/data/LevelStaticData.h"

namespace engine {
class Button;
}
namespace CodeBase::Infrastructure {
class AudioService;
class GameStateMachine;
}  // namespace CodeBase::Infrastructure
namespace CodeBase::Enemy::Spawners {
class EnemySpawnerManager;
}

namespace CodeBase::UI {

// The win screen, up once the win countdown has run out. It stops the game; its next-level button
// loads the level that the current level's record names.
class WinSreenUI : public engine::Component, public Infrastructure::IInitializable {
public:
    engine::Ref<engine::Button> nextLevelButton;  // set in the scene

    // `levelData` may be absent: a scene without a level record has no next level.
    void Construct(Enemy::Spawners::EnemySpawnerManager* enemySpawnerManager,
                   Infrastructure::GameStateMachine* stateMachine, const StaticData::LevelStaticData* levelData,
                   Infrastructure::AudioService* audioService);

    void InitNSubscribes() override;
    // The countdown's length is not needed here.
    void ActivateWinScreen(float time);
    void ContinueGame();

    bool HoldsTimeStopped() const;

    // While shown it holds the player's input and frees the cursor (engine::InputGate).
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<Enemy::Spawners::EnemySpawnerManager> _enemySpawnerManager;
    Infrastructure::GameStateMachine* _stateMachine = nullptr;  // global, lives for the run
    std::optional<StaticData::LevelStaticData> _levelData;      // a copy: the record is the static data's
    engine::Ref<Infrastructure::AudioService> _audioService;
    engine::Ref<engine::Button> _listenedButton;
    engine::Ref<Enemy::Spawners::EnemySpawnerManager> _listenedManager;
    bool _holdsTime = false;
};

}  // namespace CodeBase::UI
