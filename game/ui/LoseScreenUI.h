#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace CodeBase::Infrastructure {
class AudioService;
class GameStateMachine;
class SceneLoader;
}  // namespace CodeBase::Infrastructure
namespace CodeBase::Logic {
class LoseGameManager;
}

namespace CodeBase::UI {

// The lose screen: the player died or the bus was destroyed. It stops the game while it is up;
// its restart button loads the level again through the level-loading state.
class LoseScreenUI : public engine::Component, public Infrastructure::IInitializable {
public:
    static constexpr const char* PlayerDeadText = "YOU'RE DEAD";
    static constexpr const char* BusDestroyedText = "BUS WAS DESTOYED";

    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Text> loseText;

    // The scene loader is taken and not used: restarting goes through the state machine.
    void Construct(Infrastructure::GameStateMachine* stateMachine, Infrastructure::SceneLoader* sceneLoader,
                   Logic::LoseGameManager* loseGameManager, Infrastructure::AudioService* audioService);

    void InitNSubscribes() override;
    void Show();
    void BusDestroyedShow();
    void Restart();

    // Up and keeping the game stopped; the pause screen's continue leaves the time scale alone then.
    bool HoldsTimeStopped() const;

    int shownCount() const { return _shownCount; }
    int busDestroyedCount() const { return _busDestroyedCount; }

    // While shown it holds the player's input and frees the cursor (engine::InputGate).
    void Awake() override;
    void OnDestroy() override;

private:
    void Open(const char* text);

    engine::Ref<Logic::LoseGameManager> _loseGameManager;
    Infrastructure::GameStateMachine* _stateMachine = nullptr;  // global, lives for the run
    engine::Ref<Infrastructure::AudioService> _audioService;
    engine::Ref<engine::Button> _listenedButton;  // the button Restart was added to
    bool _holdsTime = false;
    int _shownCount = 0;
    int _busDestroyedCount = 0;
};

}  // namespace CodeBase::UI
