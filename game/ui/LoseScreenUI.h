#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace CodeBase::Infrastructure {
class AudioService;
class GameStateMachine;
class SceneLoader;
}  // namespace CodeBase::Infrastructure
namespace CodeBase::Logic {
class LoseGameManager;
}

namespace CodeBase::UI {

// The lose screen. So far it only keeps its collaborators and counts how often it was asked to
// show; its panel, texts, buttons and time-scale handling are filled in with the UI.
class LoseScreenUI : public engine::Component {
public:
    void Construct(Infrastructure::GameStateMachine* stateMachine, Infrastructure::SceneLoader* sceneLoader,
                   Logic::LoseGameManager* loseGameManager, Infrastructure::AudioService* audioService);

    void Show();
    void BusDestroyedShow();

    int shownCount() const { return _shownCount; }
    int busDestroyedCount() const { return _busDestroyedCount; }

private:
    Infrastructure::GameStateMachine* _stateMachine = nullptr;
    Infrastructure::SceneLoader* _sceneLoader = nullptr;
    engine::Ref<Logic::LoseGameManager> _loseGameManager;
    engine::Ref<Infrastructure::AudioService> _audioService;
    int _shownCount = 0;
    int _busDestroyedCount = 0;
};

}  // namespace CodeBase::UI
