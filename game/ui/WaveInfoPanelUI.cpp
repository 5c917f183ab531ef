/*
 * Shows wave progress by listening to the spawner manager, and lets the player cut the countdown
 * short. Construct stores the manager and InitNSubscribes hooks the callbacks up, so Construct has
 * to come first. Timer ticks meant for this panel bring out the label and the button, a wave start
 * hides them, and a press goes back to the manager as StartWave. What is listened to is remembered
 * apart from what is configured, so Unsubscribe reaches the right objects even after one was
 * replaced.
 */
#include "game/ui/WaveInfoPanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/architecture/GameAnalytics.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/ui/FloatText.h"

namespace CodeBase::UI {

using Enemy::Spawners::ScreenTypeID;

void WaveInfoPanelUI::Construct(Enemy::Spawners::EnemySpawnerManager* enemySpawnerManager,
                                Infrastructure::GameAnalytics* analytics) {
    _enemySpawnerManager = enemySpawnerManager;
    _analytics = analytics;
}

void WaveInfoPanelUI::InitNSubscribes() {
    // Twice registered (under two main objects), it still listens once.
    Unsubscribe();
    if (waveBecameText) waveBecameText->SetEnabled(false);

    _listenedButton = startWaveButton;
    if (startWaveButton) startWaveButton->onClick.Subscribe(this, [this] { StartWaveButton_OnClick(); });

    _listenedManager = _enemySpawnerManager;
    if (auto* waves = _enemySpawnerManager.get()) {
        waves->OnEnemyAmountChanged.Subscribe(this, [this](int amount) { UpdateEnemyAmountText(amount); });
        waves->OnStartWave.Subscribe(this, [this](const std::string& name) { UpdateStartWavePanel(name); });
        waves->OnWaveTimerChanged.Subscribe(
            this, [this](ScreenTypeID id, float waveTimer) { EnemySpawnerManager_OnWaveTimerChanged(id, waveTimer); });
        waves->OnEndAllWave.Subscribe(this, [this](float time) { EnemySpawnerManager_EndAllWave(time); });
    }

    if (startWaveButton) startWaveButton->gameObject()->SetActive(false);
}

void WaveInfoPanelUI::StartWaveButton_OnClick() {
    // A press before the level has wired the panel has no waves to start.
    auto* waves = _enemySpawnerManager.get();
    if (!waves) return;
    // The countdown is not hidden here; that happens in UpdateStartWavePanel, when the manager
    // raises OnStartWave.
    waves->StartWave();
    if (_analytics) _analytics->LogEvent("StartWave_Btn Pressed");
}

void WaveInfoPanelUI::UpdateEnemyAmountText(int enemyAmount) {
    if (enemyAmountText) enemyAmountText->SetText(EnemiesLeftText + std::to_string(enemyAmount));
}

void WaveInfoPanelUI::UpdateStartWavePanel(const std::string& waveName) {
    if (waveNumberText) waveNumberText->SetText(waveName);
    ShowCountdown(false);
}

void WaveInfoPanelUI::EnemySpawnerManager_OnWaveTimerChanged(ScreenTypeID screenTypeID, float waveTimer) {
    // The label's enabled flag doubles as the record that the countdown is up. The first tick, say
    // at 10, switches label and button on; the ticks after it only rewrite the number until a wave
    // start clears the flag.
    if (screenTypeID == ScreenTypeID::WaveInfoPanel && waveBecameText && !waveBecameText->enabled())
        ShowCountdown(true);
    // Win-countdown ticks rewrite the label while it stays off.
    UpdateWaveBecameText(waveTimer);
}

// The win countdown has its own label and screen, so nothing changes in this panel.
void WaveInfoPanelUI::EnemySpawnerManager_EndAllWave(float /*time*/) {}

void WaveInfoPanelUI::UpdateWaveBecameText(float waveTimer) {
    if (waveBecameText) waveBecameText->SetText(WaveBecameText + FloatText(waveTimer));
}

void WaveInfoPanelUI::ShowCountdown(bool shown) {
    if (waveBecameText) waveBecameText->SetEnabled(shown);
    if (startWaveButton) startWaveButton->gameObject()->SetActive(shown);
}

// Does nothing on the first run, when both references are still empty. Clearing them at the end
// makes a repeated call harmless.
void WaveInfoPanelUI::Unsubscribe() {
    if (auto* waves = _listenedManager.get()) {
        waves->OnEnemyAmountChanged.Unsubscribe(this);
        waves->OnStartWave.Unsubscribe(this);
        waves->OnWaveTimerChanged.Unsubscribe(this);
        waves->OnEndAllWave.Unsubscribe(this);
    }
    if (_listenedButton) _listenedButton->onClick.Unsubscribe(this);
    _listenedManager = nullptr;
    _listenedButton = nullptr;
}

void WaveInfoPanelUI::OnDestroy() {
    Unsubscribe();
}

}  // namespace CodeBase::UI
