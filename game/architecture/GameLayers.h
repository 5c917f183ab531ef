#pragma once

namespace CodeBase::Infrastructure {

// The physics layers the game names; the one place their numbers are chosen and the one place
// the collision matrix is set.
//
//   layer        what stands on it                            collides with
//   Ground       the ground                                   everything
//   Player       the player's character                       all but Projectile
//   Enemy        zombies                                      all but Pickup, PlayerZone
//   Bus          the bus's body                               all but Pickup, PlayerZone
//   Pickup       loot on the ground (triggers)                Player only
//   Projectile   hand grenades, turret bullets                all but Player, Projectile, Pickup,
//                                                             PlayerZone
//   Obstacle     buildings, wrecks, barricades, the fence     all but Pickup, PlayerZone
//   PlayerZone   save zone, shop zone (triggers)              Player only
//   BusZone      the ring round the bus (a trigger)           Enemy only
//   Ragdoll      dead zombies' bodies                         Ground, Bus, Obstacle, Ragdoll
//
// Projectiles pass through the player, so a grenade never goes off in its thrower's hands, and
// through each other, so bullets waiting at a muzzle or crossing a grenade's path do not set each
// other off. Every layer not named here (Default among them) also ignores Pickup and PlayerZone,
// so nothing but the player ever picks up loot or enters a zone. A zombie that touches the
// bus's ring starts its siege; nothing else hears the ring (a grenade or a turret bullet would go
// off on it). Ray casts and overlaps use their
// own masks, not this matrix: the guns' shots stop at Obstacle, and the level's navmesh is walked
// on Ground and cut round Obstacle and Bus.
struct GameLayers {
    static constexpr int Ground = 8;
    static constexpr int Player = 9;
    static constexpr int Enemy = 10;
    static constexpr int Bus = 11;
    static constexpr int Pickup = 12;
    static constexpr int Projectile = 13;
    static constexpr int Obstacle = 14;
    static constexpr int PlayerZone = 15;
    static constexpr int BusZone = 16;
    static constexpr int Ragdoll = 17;

    // Names them in the engine ("Ground", "Player", "Enemy", "Bus", "Pickup", "Projectile",
    // "Obstacle", "PlayerZone", "BusZone", "Ragdoll") and sets the collision matrix above.
    static void Register();
};

}  // namespace CodeBase::Infrastructure
