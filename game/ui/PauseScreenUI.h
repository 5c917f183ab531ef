#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
namespace CodeBase::Infrastructure {
class AudioService;
}

namespace CodeBase::UI {

class LoseScreenUI;
class TutorialScreen;
class WinSreenUI;

// The pause screen. The pause button lies outside the screen's object (the screen hides itself
// and the button must stay usable); the continue button lies inside it.
class PauseScreenUI : public engine::Component {
public:
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> continueButton;

    // Stores the service, wires both buttons and hides the screen.
    void Construct(Infrastructure::AudioService* audioService);
    // The screens that keep the game stopped while they are up: continuing from a pause taken over
    // one of them hides the pause screen and leaves the game stopped under it.
    void KeepStoppedUnder(LoseScreenUI* loseScreen, WinSreenUI* winScreen, TutorialScreen* tutorialScreen);

    void PauseGame();
    void UnpauseGame();

    // While shown it holds the player's input and frees the cursor (engine::InputGate).
    void Awake() override;
    void OnDestroy() override;

private:
    void Unwire();
    bool AnotherScreenHoldsTime() const;

    engine::Ref<Infrastructure::AudioService> _audioService;
    engine::Ref<engine::Button> _wiredPause;
    engine::Ref<engine::Button> _wiredContinue;
    engine::Ref<LoseScreenUI> _loseScreen;
    engine::Ref<WinSreenUI> _winScreen;
    engine::Ref<TutorialScreen> _tutorialScreen;
};

}  // namespace CodeBase::UI
