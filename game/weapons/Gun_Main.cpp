/*
 * Each frame sets the sway beside it from the player's run flag, once Construct has looked up
 * both.
 */
#include "game/weapons/Gun_Main.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Sway.h"

namespace CodeBase::Weapons {

void Gun_Main::Construct(Player::PlayerMain* playerMain) {
    playerMovement = playerMain ? playerMain->playerMovement : nullptr;
    sway = GetComponent<Player::Sway>();
    if (!sway) engine::Log::Error("Gun_Main: no Sway beside it on " + gameObject()->name());
    isStarted = true;
}

void Gun_Main::Update() {
    // Construct sets isStarted even when it found no sway, so the pointer needs its own test here.
    if (!isStarted || !sway) return;
    // A player torn down first leaves the sway as it was.
    if (const Player::PlayerMovement* movement = playerMovement.get()) sway->SetEnabled(!movement->GetIsRun());
}

}  // namespace CodeBase::Weapons
