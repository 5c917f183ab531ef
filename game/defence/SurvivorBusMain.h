#pragma once
#include "engine/core/Component.h"

namespace CodeBase::Infrastructure {
class InputService;
class IStaticDataService;
class LevelServices;
}  // namespace CodeBase::Infrastructure
namespace CodeBase::Player {
class PlayerMain;
}
namespace CodeBase::UI {
class CanvasMain;
}
namespace CodeBase::Logic {
class HealthSystem;
}
namespace CodeBase::Logic::AmmoShop_ {
class AmmoShop;
}

namespace CodeBase::Logic::SurvivorBus {

// Root of the bus: hands its shop the player's stores and the level's gold. Both references are
// set by the bus's template and point below this root.
class SurvivorBusMain : public engine::Component {
public:
    AmmoShop_::AmmoShop* AmmoShop = nullptr;
    Logic::HealthSystem* HealthSystem = nullptr;

    // `canvasMain` is taken and not used: the canvas reads the shop itself.
    void Construct(Player::PlayerMain* playerMain, Infrastructure::LevelServices* levelServices,
                   Infrastructure::InputService* inputService, UI::CanvasMain* canvasMain,
                   Infrastructure::IStaticDataService* staticDataService);
};

}  // namespace CodeBase::Logic::SurvivorBus
