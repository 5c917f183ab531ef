#include "game/defence/LoseGameManager.h"

#include "engine/core/Log.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"

namespace CodeBase::Logic {

void LoseGameManager::Construct(Player::PlayerMain* playerMain) {
    _playerMain = playerMain;
}

void LoseGameManager::InitNSubscribes() {
    if (!_playerMain || !_playerMain->GetPlayerHealth()) {
        engine::Log::Error(
            "LoseGameManager: no player health to listen to; the player's death will not lose the level");
        return;
    }
    // Tied to this component, so a player health outliving the level's manager never calls it.
    _playerMain->GetPlayerHealth()->OnPlayerDied.Subscribe(this, [this] { PlayerHealth_OnPlayerDied(); });
}

}  // namespace CodeBase::Logic
