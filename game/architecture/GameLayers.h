#pragma once

namespace CodeBase::Infrastructure {

// The physics layers the game names; the one place their numbers are chosen.
struct GameLayers {
    static constexpr int Ground = 8;
    static constexpr int Player = 9;
    static constexpr int Enemy = 10;
    static constexpr int Bus = 11;
    // Loot on the ground: only the player's layer touches it.
    static constexpr int Pickup = 12;

    // Names them in the engine ("Ground", "Player", "Enemy", "Bus", "Pickup") and keeps every layer
    // but the player's from touching a pickup.
    static void Register();
};

}  // namespace CodeBase::Infrastructure
