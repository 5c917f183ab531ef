#include "game/defence/LoseGameManager.h"

#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"

namespace CodeBase::Logic {

void LoseGameManager::Construct(Player::PlayerMain* playerMain) { _playerMain = playerMain; }

void LoseGameManager::InitNSubscribes() {
    if (!_playerMain || !_playerMain->GetPlayerHealth()) return;
    // Tied to this component, so a player health outliving the level's manager never calls it.
    _playerMain->GetPlayerHealth()->OnPlayerDied.Subscribe(this, [this] { PlayerHealth_OnPlayerDied(); });
}

}  // namespace CodeBase::Logic
