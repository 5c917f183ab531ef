/*
 * Raises the win screen when the spawner manager's OnEndAllWave event fires, stops game time, and
 * takes the player on to the next level. Construct must come before InitNSubscribes, which hooks
 * up whatever references it finds stored and then hides the screen. From there the event leads to
 * ActivateWinScreen, and a button press to ContinueGame, which hands the next level's key to the
 * state machine.
 */
#include "game/ui/WinSreenUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputGate.h"
#include "engine/ui/Button.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/LoadLevelState.h"
#include "game/enemies/EnemySpawnerManager.h"

namespace CodeBase::UI {

void WinSreenUI::Awake() {
    engine::InputGate::AddScreen(gameObject());
}

void WinSreenUI::Construct(Enemy::Spawners::EnemySpawnerManager* enemySpawnerManager,
                           Infrastructure::GameStateMachine* stateMachine, const StaticData::LevelStaticData* levelData,
                           Infrastructure::AudioService* audioService) {
    _enemySpawnerManager = enemySpawnerManager;
    _stateMachine = stateMachine;
    // Cleared first, so that constructing again without a record does not keep the previous
    // level's one.
    _levelData.reset();
    if (levelData) _levelData = *levelData;
    _audioService = audioService;
}

// Can run again: each source is remembered when subscribed to, so a repeat run leaves the old
// manager and button even if the fields now point at others.
void WinSreenUI::InitNSubscribes() {
    if (_listenedManager) _listenedManager->OnEndAllWave.Unsubscribe(this);
    _listenedManager = _enemySpawnerManager;
    if (auto* waves = _enemySpawnerManager.get())
        waves->OnEndAllWave.Subscribe(this, [this](float time) { ActivateWinScreen(time); });
    if (_listenedButton) _listenedButton->onClick.Unsubscribe(this);
    _listenedButton = nextLevelButton;
    if (nextLevelButton) nextLevelButton->onClick.Subscribe(this, [this] { ContinueGame(); });
    gameObject()->SetActive(false);
}

void WinSreenUI::ActivateWinScreen(float /*time*/) {
    gameObject()->SetActive(true);
    if (auto* audio = _audioService.get()) audio->PlaySfx(Infrastructure::AudioId::WinScreenOpen);
    engine::Time::timeScale = 0.0f;
    _holdsTime = true;
    // The level is over: hand the mouse back so the next-level button can be clicked.
    engine::Cursor::lockState = engine::CursorLockMode::None;
    engine::Cursor::visible = true;
}

void WinSreenUI::ContinueGame() {
    // A press before the level has wired the screen has nowhere to go.
    if (!_stateMachine) return;
    if (auto* audio = _audioService.get()) audio->PlaySfx(Infrastructure::AudioId::Shop_UIButtons);
    if (!_levelData) {
        engine::Log::Error("WinSreenUI: the level \"" + engine::SceneManager::activeSceneName() +
                           "\" has no level record, so there is no next level to load");
        return;
    }
    _stateMachine->Enter<Infrastructure::LoadLevelState, std::string>(_levelData->WinScreenLevelKey);
    // Only a load that went ahead resumes time; a refused one leaves the win screen standing.
    if (_stateMachine->IsActive<Infrastructure::LoadLevelState>()) engine::Time::timeScale = 1.0f;
}

// The flag is set only by ActivateWinScreen, so an object that is merely active before
// InitNSubscribes hides it does not count as holding time.
bool WinSreenUI::HoldsTimeStopped() const {
    return _holdsTime && gameObject()->activeSelf();
}

// Leaves the remembered sources, not the current fields, because those are where the subscriptions
// were made.
void WinSreenUI::OnDestroy() {
    if (_listenedManager) _listenedManager->OnEndAllWave.Unsubscribe(this);
    if (_listenedButton) _listenedButton->onClick.Unsubscribe(this);
}

}  // namespace CodeBase::UI
