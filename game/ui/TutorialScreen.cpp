#include "game/ui/TutorialScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "engine/ui/Button.h"
#include "game/architecture/GameAnalytics.h"
#include "game/architecture/LoadingCurtain.h"

namespace CodeBase::UI {

void TutorialScreen::Awake() {
    engine::InputGate::AddScreen(gameObject());
}

void TutorialScreen::Construct(Infrastructure::GameAnalytics* analytics) {
    _analytics = analytics;
}

void TutorialScreen::StartOnLoaded() {
    _isStarted = true;
    gameObject()->SetActive(true);
    Infrastructure::LoadingCurtain::OnHide.Unsubscribe(this);
    Infrastructure::LoadingCurtain::OnHide.Subscribe(this, [this] { LoadingCurtain_OnHide(); });
    if (_analytics) _analytics->LogEvent("Start Tutorial");
}

void TutorialScreen::LoadingCurtain_OnHide() {
    // Dismissed during the fade (Space), the game is already running: it stays so.
    if (gameObject()->activeSelf()) {
        engine::Time::timeScale = 0.0f;
        _holdsTime = true;
    }
    // The play button only works once the curtain has gone.
    if (playBtn && !_listenedButton) {
        _listenedButton = playBtn;
        playBtn->onClick.Subscribe(this, [this] { StartGame(); });
    }
}

void TutorialScreen::Update() {
    if (!_isStarted) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) StartGame();
}

void TutorialScreen::StartGame() {
    gameObject()->SetActive(false);
    engine::Time::timeScale = 1.0f;
    _holdsTime = false;
    if (_analytics) _analytics->LogEvent("End Tutorial");
}

bool TutorialScreen::HoldsTimeStopped() const {
    return _holdsTime && gameObject()->activeSelf();
}

// The curtain lives for the run: a later level's fade must not reach this screen.
void TutorialScreen::OnDestroy() {
    Infrastructure::LoadingCurtain::OnHide.Unsubscribe(this);
    if (_listenedButton) _listenedButton->onClick.Unsubscribe(this);
}

}  // namespace CodeBase::UI
