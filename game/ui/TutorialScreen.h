#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IStartable.h"

namespace engine {
class Button;
}
namespace CodeBase::Infrastructure {
class GameAnalytics;
}

namespace CodeBase::UI {

// Shown at the start of every level. Once the loading curtain has gone it stops the game until
// the player presses its play button or Space.
class TutorialScreen : public engine::Component, public Infrastructure::IStartable {
public:
    engine::Ref<engine::Button> playBtn;  // set in the scene

    void Construct(Infrastructure::GameAnalytics* analytics);

    void StartOnLoaded() override;
    void LoadingCurtain_OnHide();
    void StartGame();

    // Up and keeping the game stopped (after the curtain's notification, until StartGame).
    bool HoldsTimeStopped() const;

    void Update() override;
    // While shown it holds the player's input and frees the cursor (engine::InputGate).
    void Awake() override;
    void OnDestroy() override;

private:
    Infrastructure::GameAnalytics* _analytics = nullptr;  // global, lives for the run
    engine::Ref<engine::Button> _listenedButton;
    bool _isStarted = false;
    bool _holdsTime = false;
};

}  // namespace CodeBase::UI
