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
class PlayerMain;
}
namespace CodeBase::Logic::SurvivorBus {
class SurvivorBusMain;
}

namespace CodeBase::UI {

class AmmoUI;
class GoldSystemUI;
class HealthBarUI;
class LoseScreenUI;
class MobileControllerButtons;
class MobileControllerView;
class NotificationPanelUI;
class SparePartsUI;

// The level canvas: holds the HUD views and screens and hands each its collaborators. So far it
// holds the views that exist; the rest of its references and construct steps come with the UI.
class CanvasMain : public engine::Component {
public:
    UI::MobileControllerView* MobileControllerView = nullptr;  // read by the player's root
    UI::LoseScreenUI* LoseScreenUI = nullptr;
    UI::MobileControllerButtons* MobileControllerButtonsUI = nullptr;
    UI::HealthBarUI* HealthBarUI = nullptr;
    UI::GoldSystemUI* GoldSystemUI = nullptr;
    UI::AmmoUI* AmmoUI = nullptr;  // bound by its presenter, not constructed here
    UI::NotificationPanelUI* NotificationPanelUI = nullptr;
    UI::SparePartsUI* SparePartsUI = nullptr;

    void Construct(Infrastructure::SceneLoader* sceneLoader, Infrastructure::LevelServices* levelServices,
                   Infrastructure::GameStateMachine* stateMachine, Player::PlayerMain* player,
                   const StaticData::LevelStaticData* levelData, Logic::SurvivorBus::SurvivorBusMain* survivorBus,
                   Infrastructure::AudioService* audioService, Infrastructure::IStaticDataService* staticDataService,
                   Infrastructure::GameAnalytics* analytics);

    int constructCount() const { return _constructCount; }

private:
    void ConstructLookTouchScreens(Player::PlayerMain* player);

    int _constructCount = 0;
};

}  // namespace CodeBase::UI
