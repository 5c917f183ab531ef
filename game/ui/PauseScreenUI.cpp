/*
 * Pausing and continuing work through the global time scale: a press on the pause button shows
 * this object and sets the scale to 0, and a press on the continue button hides it and sets 1. The
 * second step first asks the lose, win and tutorial screens whether one of them holds time.
 * Construct must run before either button does anything here.
 */
#include "game/ui/PauseScreenUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputGate.h"
#include "engine/ui/Button.h"
#include "game/architecture/AudioService.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/TutorialScreen.h"
#include "game/ui/WinSreenUI.h"

namespace CodeBase::UI {

void PauseScreenUI::Awake() {
    engine::InputGate::AddScreen(gameObject());
}

void PauseScreenUI::Construct(Infrastructure::AudioService* audioService) {
    _audioService = audioService;
    // Must come before the two assignments below: it unsubscribes from the buttons remembered last
    // time, so a repeated Construct leaves no handler on a replaced button and no double one on a
    // kept button.
    Unwire();
    _wiredPause = pauseButton;
    _wiredContinue = continueButton;
    if (pauseButton) pauseButton->onClick.Subscribe(this, [this] { PauseGame(); });
    if (continueButton) continueButton->onClick.Subscribe(this, [this] { UnpauseGame(); });
    gameObject()->SetActive(false);
}

void PauseScreenUI::KeepStoppedUnder(LoseScreenUI* loseScreen, WinSreenUI* winScreen, TutorialScreen* tutorialScreen) {
    _loseScreen = loseScreen;
    _winScreen = winScreen;
    _tutorialScreen = tutorialScreen;
}

void PauseScreenUI::PauseGame() {
    if (auto* audio = _audioService.get()) audio->PlaySfx(Infrastructure::AudioId::Shop_UIButtons);
    gameObject()->SetActive(true);
    engine::Time::timeScale = 0.0f;
}

void PauseScreenUI::UnpauseGame() {
    if (auto* audio = _audioService.get()) audio->PlaySfx(Infrastructure::AudioId::Shop_UIButtons);
    gameObject()->SetActive(false);
    // Resuming under a lose, win or tutorial screen would run the game behind it.
    if (!AnotherScreenHoldsTime()) engine::Time::timeScale = 1.0f;
}

bool PauseScreenUI::AnotherScreenHoldsTime() const {
    // A screen that was not given or no longer exists counts as not holding, so without
    // KeepStoppedUnder continuing sets the scale to 1.
    return (_loseScreen && _loseScreen->HoldsTimeStopped()) || (_winScreen && _winScreen->HoldsTimeStopped()) ||
           (_tutorialScreen && _tutorialScreen->HoldsTimeStopped());
}

void PauseScreenUI::Unwire() {
    if (_wiredPause) _wiredPause->onClick.Unsubscribe(this);
    if (_wiredContinue) _wiredContinue->onClick.Unsubscribe(this);
    // Cleared so that a second call does nothing.
    _wiredPause = nullptr;
    _wiredContinue = nullptr;
}

// The pause button outlives this screen when the scene places it elsewhere.
void PauseScreenUI::OnDestroy() {
    Unwire();
}

}  // namespace CodeBase::UI
