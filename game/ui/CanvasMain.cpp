#include "game/ui/CanvasMain.h"

#include "game/architecture/LevelServices.h"
#include "game/ui/LoseScreenUI.h"

namespace CodeBase::UI {

void CanvasMain::Construct(Infrastructure::SceneLoader* sceneLoader, Infrastructure::LevelServices* levelServices,
                           Infrastructure::GameStateMachine* stateMachine, Player::PlayerMain* /*player*/,
                           const StaticData::LevelStaticData* /*levelData*/,
                           Logic::SurvivorBus::SurvivorBusMain* /*survivorBus*/,
                           Infrastructure::AudioService* audioService,
                           Infrastructure::IStaticDataService* /*staticDataService*/,
                           Infrastructure::GameAnalytics* /*analytics*/) {
    ++_constructCount;
    // Step 1 (win screen) joins here with the UI.
    if (LoseScreenUI && levelServices)
        LoseScreenUI->Construct(stateMachine, sceneLoader, levelServices->LoseGameManager, audioService);
    // Steps 3 to 15 (wave, controls, bars, counters, notifications, action bar, shop view, pause,
    // tutorial, touch look areas) join here with the UI.
}

}  // namespace CodeBase::UI
