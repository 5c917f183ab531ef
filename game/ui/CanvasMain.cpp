#include "game/ui/CanvasMain.h"

#include "engine/core/GameObject.h"
#include "game/architecture/LevelServices.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/player/PlayerMain.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/MobileControllerButtons.h"

namespace CodeBase::UI {

void CanvasMain::Construct(Infrastructure::SceneLoader* sceneLoader, Infrastructure::LevelServices* levelServices,
                           Infrastructure::GameStateMachine* stateMachine, Player::PlayerMain* player,
                           const StaticData::LevelStaticData* /*levelData*/,
                           Logic::SurvivorBus::SurvivorBusMain* /*survivorBus*/,
                           Infrastructure::AudioService* audioService,
                           Infrastructure::IStaticDataService* /*staticDataService*/,
                           Infrastructure::GameAnalytics* /*analytics*/) {
    ++_constructCount;
    // Step 1 (win screen) joins here with the UI.
    if (LoseScreenUI && levelServices)
        LoseScreenUI->Construct(stateMachine, sceneLoader, levelServices->LoseGameManager, audioService);
    // Step 3 (wave notification) joins here with the UI.
    if (MobileControllerButtonsUI && player) MobileControllerButtonsUI->Construct(player->GetPlayerInputSystem());
    // Steps 5 to 14 (bars, counters, notifications, action bar, shop view, pause, tutorial) join
    // here with the UI.
    ConstructLookTouchScreens(player);
}

void CanvasMain::ConstructLookTouchScreens(Player::PlayerMain* player) {
    for (Player::LookTouchScreenUI* area : gameObject()->GetComponentsInChildren<Player::LookTouchScreenUI>())
        area->Construct(player);
}

}  // namespace CodeBase::UI
