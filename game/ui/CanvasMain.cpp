/*
 * Hands the level's services, the player and the bus to the views set on the canvas. Collaborators
 * are taken out of their holders behind null checks, so an absent player, bus or services object
 * becomes a null argument or a skipped view instead of a null dereference here. The canvas itself
 * keeps only a count of the calls.
 */
#include "game/ui/CanvasMain.h"

#include "engine/core/GameObject.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/Inventory.h"
#include "game/defence/ResourcesService.h"
#include "game/defence/SurvivorBusMain.h"
#include "game/player/LookTouchScreenUI.h"
#include "game/player/PlayerMain.h"
#include "game/ui/ActionPanelUI.h"
#include "game/ui/AmmoShopUI.h"
#include "game/ui/GoldSystemUI.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/MobileControllerButtons.h"
#include "game/ui/NotificationPanelUI.h"
#include "game/ui/PauseScreenUI.h"
#include "game/ui/SparePartsUI.h"
#include "game/ui/TutorialScreen.h"
#include "game/ui/WaveInfoPanelUI.h"
#include "game/ui/WaveNotification.h"
#include "game/ui/WinSreenUI.h"
#include "game/ui/WinTImerUI.h"

namespace CodeBase::UI {

void CanvasMain::Construct(Infrastructure::SceneLoader* sceneLoader, Infrastructure::LevelServices* levelServices,
                           Infrastructure::GameStateMachine* stateMachine, Player::PlayerMain* player,
                           const StaticData::LevelStaticData* levelData,
                           Logic::SurvivorBus::SurvivorBusMain* survivorBus, Infrastructure::AudioService* audioService,
                           Infrastructure::IStaticDataService* staticDataService,
                           Infrastructure::GameAnalytics* analytics) {
    // Counted before anything else, so calls with missing arguments count too.
    ++_constructCount;
    // Without services these three are null, and the views that take them are constructed all the
    // same.
    auto* waves = levelServices ? levelServices->EnemySpawnerManager : nullptr;
    auto* loseGameManager = levelServices ? levelServices->LoseGameManager : nullptr;
    Logic::ResourcesLoot::ResourcesService* wallet = levelServices ? levelServices->ResourcesService : nullptr;

    if (WinSreenUI) WinSreenUI->Construct(waves, stateMachine, levelData, audioService);
    if (LoseScreenUI) LoseScreenUI->Construct(stateMachine, sceneLoader, loseGameManager, audioService);
    if (WaveNotificationUI) WaveNotificationUI->Construct(waves);
    // The input system is read from the player right here, so without a player this view is
    // skipped, while HealthBarUI is handed the null.
    if (MobileControllerButtonsUI && player) MobileControllerButtonsUI->Construct(player->GetPlayerInputSystem());
    if (HealthBarUI) HealthBarUI->Construct(player);
    if (WaveInfoPanelUI) WaveInfoPanelUI->Construct(waves, analytics);
    if (GoldSystemUI) GoldSystemUI->Construct(wallet ? wallet->GetGoldResource() : nullptr);
    if (NotificationPanelUI && levelServices) NotificationPanelUI->Construct(levelServices->NotificationPanel);
    ConstructActionPanel(levelServices, player);
    if (SparePartsUI) SparePartsUI->Construct(wallet);
    if (WinTImerUI) WinTImerUI->Construct(waves);
    ConstructAmmoShop(audioService, staticDataService, survivorBus);
    if (PauseScreenUI) {
        PauseScreenUI->Construct(audioService);
        // TutorialScreen is passed before its own Construct has run, so this call can count on the
        // pointer alone. Any of the three screens may be null.
        PauseScreenUI->KeepStoppedUnder(LoseScreenUI, WinSreenUI, TutorialScreen);
    }
    if (TutorialScreen) TutorialScreen->Construct(analytics);
    ConstructLookTouchScreens(player);
}

void CanvasMain::ConstructActionPanel(Infrastructure::LevelServices* levelServices, Player::PlayerMain* player) {
    if (!ActionPanelUI) return;
    // The record's address points into the inventory and is good only as long as the inventory
    // lives. A player without an inventory gives a null record, yet its ammunition store is still
    // passed on.
    Logic::InventoryPlayer::Inventory* inventory = player ? player->GetInventory() : nullptr;
    ActionPanelUI->Construct(levelServices ? levelServices->ActionPanel : nullptr,
                             inventory ? &inventory->Ammunition : nullptr, player ? player->GetAmmo() : nullptr);
}

// The shop window switches the canvas's action bar off while it is open.
void CanvasMain::ConstructAmmoShop(Infrastructure::AudioService* audioService,
                                   Infrastructure::IStaticDataService* staticDataService,
                                   Logic::SurvivorBus::SurvivorBusMain* survivorBus) {
    if (!AmmoShopUI) return;
    // Without a bus the shop is null, which AmmoShopUI logs before carrying on. The action bar may
    // be null as well; the shop window then opens and closes without switching it.
    AmmoShopUI->Construct(audioService, staticDataService, survivorBus ? survivorBus->AmmoShop : nullptr,
                          ActionPanelUI);
}

void CanvasMain::ConstructLookTouchScreens(Player::PlayerMain* player) {
    // An area that is inactive at this moment is not found and gets no player from here.
    for (Player::LookTouchScreenUI* area : gameObject()->GetComponentsInChildren<Player::LookTouchScreenUI>())
        area->Construct(player);
}

}  // namespace CodeBase::UI
