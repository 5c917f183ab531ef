#include "game/ui/DamageIndicator.h"

#include "game/player/PlayerHealth.h"

namespace CodeBase::UI {

void DamageIndicator::Construct(Player::PlayerHealth* playerHealth) { _playerHealth = playerHealth; }

Player::PlayerHealth* DamageIndicator::playerHealth() const { return _playerHealth.get(); }

}  // namespace CodeBase::UI
