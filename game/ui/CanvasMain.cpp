#include "game/ui/CanvasMain.h"

#include "engine/core/GameObject.h"
#include "game/architecture/LevelServices.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/PauseScreenUI.h"
#include "game/ui/TutorialScreen.h"
#include "game/ui/WaveInfoPanelUI.h"
#include "game/ui/WaveNotification.h"
#include "game/ui/WinSreenUI.h"
#include "game/ui/WinTImerUI.h"

namespace CodeBase::UI {

void CanvasMain::Construct(Infrastructure::SceneLoader* sceneLoader, Infrastructure::LevelServices* levelServices,
                           Infrastructure::GameStateMachine* stateMachine, Player::PlayerMain* player,
                           const StaticData::LevelStaticData* levelData,
                           Logic::SurvivorBus::SurvivorBusMain* /*survivorBus*/,
                           Infrastructure::AudioService* audioService,
                           Infrastructure::IStaticDataService* /*staticDataService*/,
                           Infrastructure::GameAnalytics* analytics) {
    ++_constructCount;
    auto* waves = levelServices ? levelServices->EnemySpawnerManager : nullptr;
    auto* loseGameManager = levelServices ? levelServices->LoseGameManager : nullptr;

    if (WinSreenUI) WinSreenUI->Construct(waves, stateMachine, levelData, audioService);
    if (LoseScreenUI) LoseScreenUI->Construct(stateMachine, sceneLoader, loseGameManager, audioService);
    if (WaveNotificationUI) WaveNotificationUI->Construct(waves);
    // The on-screen buttons and the health bar take theirs here, once they exist.
    if (WaveInfoPanelUI) WaveInfoPanelUI->Construct(waves, analytics);
    // Then the gold label, the notifications, the action bar and the spare parts label.
    if (WinTImerUI) WinTImerUI->Construct(waves);
    // Then the shop's view.
    if (PauseScreenUI) {
        PauseScreenUI->Construct(audioService);
        PauseScreenUI->KeepStoppedUnder(LoseScreenUI, WinSreenUI, TutorialScreen);
    }
    if (TutorialScreen) TutorialScreen->Construct(analytics);
    ConstructLookTouchScreens(player);
}

void CanvasMain::ConstructLookTouchScreens(Player::PlayerMain* player) {
    for (Player::LookTouchScreenUI* area : gameObject()->GetComponentsInChildren<Player::LookTouchScreenUI>())
        area->Construct(player);
}

}  // namespace CodeBase::UI
