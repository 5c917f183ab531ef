#include "game/ui/CanvasMain.h"

#include "engine/core/GameObject.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/ResourcesService.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/player/PlayerMain.h"
#include "game/ui/GoldSystemUI.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/MobileControllerButtons.h"
#include "game/ui/NotificationPanelUI.h"
#include "game/ui/SparePartsUI.h"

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
    if (HealthBarUI) HealthBarUI->Construct(player);
    // Step 6 (wave panel) joins here with the UI.
    Logic::ResourcesLoot::ResourcesService* wallet = levelServices ? levelServices->ResourcesService : nullptr;
    if (GoldSystemUI) GoldSystemUI->Construct(wallet ? wallet->GetGoldResource() : nullptr);
    if (NotificationPanelUI && levelServices) NotificationPanelUI->Construct(levelServices->NotificationPanel);
    // Step 9 (action bar) joins here with the UI.
    if (SparePartsUI) SparePartsUI->Construct(wallet);
    // Steps 11 to 14 (win timer, shop view, pause, tutorial) join here with the UI.
    ConstructLookTouchScreens(player);
}

void CanvasMain::ConstructLookTouchScreens(Player::PlayerMain* player) {
    for (Player::LookTouchScreenUI* area : gameObject()->GetComponentsInChildren<Player::LookTouchScreenUI>())
        area->Construct(player);
}

}  // namespace CodeBase::UI
