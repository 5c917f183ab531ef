#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/enemies/ScreenTypeID.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace CodeBase::Infrastructure {
class GameAnalytics;
}
namespace CodeBase::Enemy::Spawners {
class EnemySpawnerManager;
}

namespace CodeBase::UI {

// The wave panel: the current wave's name, the zombies left, and during the next-wave countdown
// the seconds left and a button that starts the next wave at once.
class WaveInfoPanelUI : public engine::Component, public Infrastructure::IInitializable {
public:
    static constexpr const char* EnemiesLeftText = "Enemies left: ";
    static constexpr const char* WaveBecameText = "Next Wave became in: ";

    // The countdown label is switched off as a component (its object stays), the
    // start button through its object.
    engine::Ref<engine::Button> startWaveButton;
    engine::Ref<engine::Text> waveNumberText;
    engine::Ref<engine::Text> enemyAmountText;
    engine::Ref<engine::Text> waveBecameText;

    void Construct(Enemy::Spawners::EnemySpawnerManager* enemySpawnerManager, Infrastructure::GameAnalytics* analytics);
    void InitNSubscribes() override;

    void UpdateEnemyAmountText(int enemyAmount);
    void UpdateStartWavePanel(const std::string& waveName);
    void EnemySpawnerManager_OnWaveTimerChanged(Enemy::Spawners::ScreenTypeID screenTypeID, float waveTimer);
    void EnemySpawnerManager_EndAllWave(float time);
    void UpdateWaveBecameText(float waveTimer);

    void OnDestroy() override;

private:
    void StartWaveButton_OnClick();
    void ShowCountdown(bool shown);
    void Unsubscribe();

    engine::Ref<Enemy::Spawners::EnemySpawnerManager> _enemySpawnerManager;
    Infrastructure::GameAnalytics* _analytics = nullptr;  // global, lives for the run
    engine::Ref<Enemy::Spawners::EnemySpawnerManager> _listenedManager;
    engine::Ref<engine::Button> _listenedButton;
};

}  // namespace CodeBase::UI
