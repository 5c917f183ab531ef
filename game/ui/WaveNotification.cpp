/*
 * Puts up a banner on each wave start and takes it down with a delayed call. The constructor
 * registers Hide under a string and Invoke asks for it by that string, so the two spellings must
 * match. InitNSubscribes listens to the manager that Construct stored, so it runs after Construct.
 */
#include "game/ui/WaveNotification.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemySpawnerManager.h"

namespace CodeBase::UI {

WaveNotification::WaveNotification() {
    RegisterMethod("Hide", [this] { Hide(); });
}

void WaveNotification::Construct(Enemy::Spawners::EnemySpawnerManager* manager) {
    enemySpawnerManager = manager;
}

void WaveNotification::InitNSubscribes() {
    // Leaves the manager listened to before, so a repeated run neither doubles the subscription
    // nor stays tied to a replaced manager.
    if (_listenedManager) _listenedManager->OnStartWave.Unsubscribe(this);
    _listenedManager = enemySpawnerManager;
    if (auto* waves = enemySpawnerManager.get())
        waves->OnStartWave.Subscribe(this, [this](const std::string& name) { EnemySpawnerManager_OnStartWave(name); });
    // Shown in the scene at load: the first wave's start (the start phase) fills it in.
    Invoke("Hide", timer);
}

void WaveNotification::EnemySpawnerManager_OnStartWave(const std::string& waveName) {
    Show(waveName);
    Invoke("Hide", timer);
}

void WaveNotification::Show(const std::string& waveName) {
    if (levelText) levelText->SetText(engine::SceneManager::activeSceneName());
    if (waveText) waveText->SetText(waveName);
    gameObject()->SetActive(true);
}

void WaveNotification::Hide() {
    gameObject()->SetActive(false);
}

void WaveNotification::OnDestroy() {
    if (_listenedManager) _listenedManager->OnStartWave.Unsubscribe(this);
}

}  // namespace CodeBase::UI
