#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"

namespace engine {
class Text;
}
namespace CodeBase::Enemy::Spawners {
class EnemySpawnerManager;
}

namespace CodeBase::UI {

// The wave banner: the level's and the wave's names for `timer` seconds of game time after every
// wave start. Each show schedules its own hide and none is cancelled, so a wave that starts soon
// after another is hidden when the earlier hide falls due.
class WaveNotification : public engine::Component, public Infrastructure::IInitializable {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> waveText;
    float timer = 2.0f;  // seconds

    WaveNotification();

    void Construct(Enemy::Spawners::EnemySpawnerManager* enemySpawnerManager);
    void InitNSubscribes() override;

    void EnemySpawnerManager_OnStartWave(const std::string& waveName);
    void Show(const std::string& waveName);
    // Run by name through the delayed invocation.
    void Hide();

    void OnDestroy() override;

private:
    engine::Ref<Enemy::Spawners::EnemySpawnerManager> enemySpawnerManager;
    engine::Ref<Enemy::Spawners::EnemySpawnerManager> _listenedManager;
};

}  // namespace CodeBase::UI
