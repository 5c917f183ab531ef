/*
 * Shows the seconds left before the next level. The label subscribes to the manager's shared timer
 * event and then hides itself; the first tick marked for the win timer brings it back. Construct
 * must supply the manager before InitNSubscribes runs.
 */
#include "game/ui/WinTImerUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemySpawnerManager.h"
#include "game/ui/FloatText.h"

namespace CodeBase::UI {

using Enemy::Spawners::ScreenTypeID;

void WinTImerUI::Construct(Enemy::Spawners::EnemySpawnerManager* enemySpawnerManager) {
    _enemySpawnerManager = enemySpawnerManager;
}

void WinTImerUI::InitNSubscribes() {
    // Dropping the earlier subscription first keeps a repeated run from handling each tick twice.
    if (_listenedManager) _listenedManager->OnWaveTimerChanged.Unsubscribe(this);
    _listenedManager = _enemySpawnerManager;
    if (auto* waves = _enemySpawnerManager.get())
        waves->OnWaveTimerChanged.Subscribe(this, [this](ScreenTypeID id, float timeCounter) {
            EnemySpawnerManager_OnWaveTimerChanged(id, timeCounter);
        });
    gameObject()->SetActive(false);
}

void WinTImerUI::EnemySpawnerManager_OnWaveTimerChanged(ScreenTypeID screenTypeID, float timeCounter) {
    // The timer event also carries ticks for the wave panel, so the id decides whether this label
    // may appear. Once it is active, later ticks skip the activation.
    if (screenTypeID == ScreenTypeID::WinTimer && !gameObject()->activeSelf()) gameObject()->SetActive(true);
    // Next-wave ticks rewrite the hidden label too; it is never seen before the win countdown.
    UpdateTimerText(timeCounter);
}

void WinTImerUI::UpdateTimerText(float timeCounter) {
    if (timerText) timerText->SetText(NextLevelText + FloatText(timeCounter));
}

void WinTImerUI::OnDestroy() {
    if (_listenedManager) _listenedManager->OnWaveTimerChanged.Unsubscribe(this);
}

}  // namespace CodeBase::UI
