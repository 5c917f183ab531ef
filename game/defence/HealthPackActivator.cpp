#include "game/defence/HealthPackActivator.h"

#include "game/player/PlayerHealth.h"

namespace CodeBase::GameServices::PlayerHeal {

void HealthPackActivator::Construct(Logic::InventoryPlayer::Ammunition* ammunition,
                                    Infrastructure::InputService* inputService, Player::PlayerHealth* playerHealth) {
    _ammunition = ammunition;
    _inputService = inputService;
    _playerHealth = playerHealth;
}

}  // namespace CodeBase::GameServices::PlayerHeal
