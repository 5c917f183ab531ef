#include "game/weapons/ActionPanel.h"

#include "game/player/PlayerMain.h"

namespace CodeBase::Weapons {

void ActionPanel::Construct(Player::PlayerMain* playerMain) { _playerMain = playerMain; }

}  // namespace CodeBase::Weapons
