#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace CodeBase::Infrastructure {
class InputService;
}
namespace CodeBase::Logic::InventoryPlayer {
class Ammunition;
}
namespace CodeBase::Player {
class PlayerHealth;
}

namespace CodeBase::GameServices::PlayerHeal {

// Healing with a health pack. So far it keeps its collaborators and offers OnHeal for the heal
// presenter; the key and button checks and the heal itself are filled in with healing.
class HealthPackActivator : public engine::Component {
public:
    engine::Event<> OnHeal;

    void Construct(Logic::InventoryPlayer::Ammunition* ammunition, Infrastructure::InputService* inputService,
                   Player::PlayerHealth* playerHealth);

private:
    Logic::InventoryPlayer::Ammunition* _ammunition = nullptr;  // owned by the player's inventory
    Infrastructure::InputService* _inputService = nullptr;      // global, lives for the run
    engine::Ref<Player::PlayerHealth> _playerHealth;
};

}  // namespace CodeBase::GameServices::PlayerHeal
