#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/enemies/ScreenTypeID.h"

namespace engine {
class Text;
}
namespace CodeBase::Enemy::Spawners {
class EnemySpawnerManager;
}

namespace CodeBase::UI {

// The win countdown label ("Next Level 10" ... "Next Level 1"), shown from the first tick of the
// win countdown until the level unloads.
class WinTImerUI : public engine::Component, public Infrastructure::IInitializable {
public:
    static constexpr const char* NextLevelText = "Next Level ";

    engine::Ref<engine::Text> timerText;  // set in the scene

    void Construct(Enemy::Spawners::EnemySpawnerManager* enemySpawnerManager);
    void InitNSubscribes() override;

    void EnemySpawnerManager_OnWaveTimerChanged(Enemy::Spawners::ScreenTypeID screenTypeID, float timeCounter);
    void UpdateTimerText(float timeCounter);

    void OnDestroy() override;

private:
    engine::Ref<Enemy::Spawners::EnemySpawnerManager> _enemySpawnerManager;
    engine::Ref<Enemy::Spawners::EnemySpawnerManager> _listenedManager;
};

}  // namespace CodeBase::UI
