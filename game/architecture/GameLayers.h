#pragma once

namespace CodeBase::Infrastructure {

// The physics layers the game names; the one place their numbers are chosen and the one place
// the collision matrix is set.
//
//   layer        what stands on it                          collides with
//   Ground       the ground, fences, barricades, crates     everything
//   Player       the player's character                     everything
//   Enemy        zombies                                    everything but PlayerZone
//   Bus          the bus's body                             everything but PlayerZone
//   Obstacle     buildings and wrecks                       everything but PlayerZone
//   PlayerZone   save zone, shop zone (triggers)            Player only
//
// Every layer not named here (Default among them) also ignores PlayerZone, so nothing but the
// player ever enters a zone. Ray casts and overlaps use their own masks, not this matrix: the
// guns' rays see Obstacle, and the level's navmesh treats it as solid obstacles.
struct GameLayers {
    static constexpr int Ground = 8;
    static constexpr int Player = 9;
    static constexpr int Enemy = 10;
    static constexpr int Bus = 11;
    static constexpr int Obstacle = 12;
    static constexpr int PlayerZone = 13;

    // Names them in the engine ("Ground", "Player", "Enemy", "Bus", "Obstacle", "PlayerZone")
    // and sets the collision matrix above.
    static void Register();
};

}  // namespace CodeBase::Infrastructure
