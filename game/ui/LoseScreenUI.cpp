#include "game/ui/LoseScreenUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputGate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/LoadLevelState.h"
#include "game/defence/LoseGameManager.h"

namespace CodeBase::UI {

void LoseScreenUI::Awake() {
    engine::InputGate::AddScreen(gameObject());
}

void LoseScreenUI::Construct(Infrastructure::GameStateMachine* stateMachine,
                             Infrastructure::SceneLoader* /*sceneLoader*/, Logic::LoseGameManager* loseGameManager,
                             Infrastructure::AudioService* audioService) {
    _stateMachine = stateMachine;
    _loseGameManager = loseGameManager;
    _audioService = audioService;
}

void LoseScreenUI::InitNSubscribes() {
    // Twice registered (under two main objects), it still listens once.
    if (_listenedButton) _listenedButton->onClick.Unsubscribe(this);
    _listenedButton = restartButton;
    if (restartButton) restartButton->onClick.Subscribe(this, [this] { Restart(); });
    gameObject()->SetActive(false);
}

void LoseScreenUI::Show() {
    ++_shownCount;
    Open(PlayerDeadText);
}

void LoseScreenUI::BusDestroyedShow() {
    ++_busDestroyedCount;
    Open(BusDestroyedText);
}

void LoseScreenUI::Open(const char* text) {
    gameObject()->SetActive(true);
    if (auto* audio = _audioService.get()) audio->PlaySfx(Infrastructure::AudioId::LoseScreenOpen);
    if (loseText) loseText->SetText(text);
    engine::Time::timeScale = 0.0f;
    _holdsTime = true;
    // The level is over: hand the mouse back so the restart button can be clicked.
    engine::Cursor::lockState = engine::CursorLockMode::None;
    engine::Cursor::visible = true;
}

void LoseScreenUI::Restart() {
    // A press before the level has wired the screen has nowhere to go.
    if (!_stateMachine) return;
    if (auto* audio = _audioService.get()) audio->PlaySfx(Infrastructure::AudioId::Shop_UIButtons);
    const float before = engine::Time::timeScale;
    engine::Time::timeScale = 1.0f;
    _stateMachine->Enter<Infrastructure::LoadLevelState, std::string>(engine::SceneManager::activeSceneName());
    // A refused load leaves the level as it is, and so stopped as it was.
    if (!_stateMachine->IsActive<Infrastructure::LoadLevelState>()) engine::Time::timeScale = before;
}

bool LoseScreenUI::HoldsTimeStopped() const {
    return _holdsTime && gameObject()->activeSelf();
}

void LoseScreenUI::OnDestroy() {
    if (_listenedButton) _listenedButton->onClick.Unsubscribe(this);
}

}  // namespace CodeBase::UI
