#pragma once
#include "engine/core/Component.h"

namespace CodeBase::Infrastructure {
class AudioService;
class GameAnalytics;
class GameStateMachine;
class IStaticDataService;
class LevelServices;
class SceneLoader;
}  // namespace CodeBase::Infrastructure
namespace CodeBase::StaticData {
struct LevelStaticData;
}
namespace CodeBase::Player {
class LookTouchScreenUI;
class PlayerMain;
}  // namespace CodeBase::Player
namespace CodeBase::Logic::SurvivorBus {
class SurvivorBusMain;
}
namespace CodeBase::Logic::AmmoShop_ {
class AmmoShopUI;
}

namespace CodeBase::UI {

class ActionPanelUI;
class AmmoUI;
class GoldSystemUI;
class HealthBarUI;
class LoseScreenUI;
class MobileControllerButtons;
class MobileControllerView;
class NotificationPanelUI;
class PauseScreenUI;
class SparePartsUI;
class TutorialScreen;
class WaveInfoPanelUI;
class WaveNotification;
class WinSreenUI;
class WinTImerUI;

// The level canvas: holds the HUD views and screens and hands each its collaborators. The views
// are set in the scene and lie under the canvas; one left unset is skipped.
class CanvasMain : public engine::Component {
public:
    UI::MobileControllerView* MobileControllerView = nullptr;  // read by the player's root
    UI::WinSreenUI* WinSreenUI = nullptr;
    UI::LoseScreenUI* LoseScreenUI = nullptr;
    UI::WaveNotification* WaveNotificationUI = nullptr;
    UI::MobileControllerButtons* MobileControllerButtonsUI = nullptr;
    UI::HealthBarUI* HealthBarUI = nullptr;
    UI::WaveInfoPanelUI* WaveInfoPanelUI = nullptr;
    UI::GoldSystemUI* GoldSystemUI = nullptr;
    UI::AmmoUI* AmmoUI = nullptr;  // bound by its presenter, not constructed here
    UI::NotificationPanelUI* NotificationPanelUI = nullptr;
    UI::ActionPanelUI* ActionPanelUI = nullptr;
    UI::SparePartsUI* SparePartsUI = nullptr;
    // Every active look area under the canvas is constructed, not only this one.
    Player::LookTouchScreenUI* LookTouchScreenUI = nullptr;
    UI::WinTImerUI* WinTImerUI = nullptr;
    Logic::AmmoShop_::AmmoShopUI* AmmoShopUI = nullptr;
    UI::PauseScreenUI* PauseScreenUI = nullptr;
    UI::TutorialScreen* TutorialScreen = nullptr;

    // `levelData` is absent for a scene without a level record.
    void Construct(Infrastructure::SceneLoader* sceneLoader, Infrastructure::LevelServices* levelServices,
                   Infrastructure::GameStateMachine* stateMachine, Player::PlayerMain* player,
                   const StaticData::LevelStaticData* levelData, Logic::SurvivorBus::SurvivorBusMain* survivorBus,
                   Infrastructure::AudioService* audioService, Infrastructure::IStaticDataService* staticDataService,
                   Infrastructure::GameAnalytics* analytics);

    int constructCount() const { return _constructCount; }

private:
    void ConstructActionPanel(Infrastructure::LevelServices* levelServices, Player::PlayerMain* player);
    void ConstructAmmoShop(Infrastructure::AudioService* audioService,
                           Infrastructure::IStaticDataService* staticDataService,
                           Logic::SurvivorBus::SurvivorBusMain* survivorBus);
    void ConstructLookTouchScreens(Player::PlayerMain* player);

    int _constructCount = 0;
};

}  // namespace CodeBase::UI
