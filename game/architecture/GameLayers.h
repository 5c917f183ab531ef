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
    // Thrown and fired things (hand grenades, turret bullets): they pass through the player, so a
    // grenade never goes off in its thrower's hands, and through each other, so bullets waiting at
    // a muzzle or crossing a grenade's path do not set each other off.
    static constexpr int Projectile = 13;

    // Names them in the engine ("Ground", "Player", "Enemy", "Bus", "Pickup", "Projectile"), keeps
    // every layer but the player's from touching a pickup and projectiles from touching the player
    // and each other.
    static void Register();
};

}  // namespace CodeBase::Infrastructure
