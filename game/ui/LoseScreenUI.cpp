#include "game/ui/LoseScreenUI.h"

#include "game/architecture/AudioService.h"
#include "game/defence/LoseGameManager.h"

namespace CodeBase::UI {

void LoseScreenUI::Construct(Infrastructure::GameStateMachine* stateMachine, Infrastructure::SceneLoader* sceneLoader,
                             Logic::LoseGameManager* loseGameManager, Infrastructure::AudioService* audioService) {
    _stateMachine = stateMachine;
    _sceneLoader = sceneLoader;
    _loseGameManager = loseGameManager;
    _audioService = audioService;
}

void LoseScreenUI::Show() { ++_shownCount; }

void LoseScreenUI::BusDestroyedShow() { ++_busDestroyedCount; }

}  // namespace CodeBase::UI
