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

namespace CodeBase::Logic::SurvivorBus {

// Root of the bus. Its shop reference and the shop's construction are filled in with the shop.
class SurvivorBusMain : public engine::Component {
public:
    Logic::HealthSystem* HealthSystem = nullptr;  // below this root, set by the template

    void Construct(Player::PlayerMain* playerMain, Infrastructure::LevelServices* levelServices,
                   Infrastructure::InputService* inputService, UI::CanvasMain* canvasMain,
                   Infrastructure::IStaticDataService* staticDataService);

    int constructCount() const { return _constructCount; }

private:
    int _constructCount = 0;
};

}  // namespace CodeBase::Logic::SurvivorBus
