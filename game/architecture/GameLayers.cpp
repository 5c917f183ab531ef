/*
 * Names the game's layers and writes the collision matrix. The reset comes first, then whole rows
 * for the layers that meet few others, then single pairs for Projectile.
 */
#include "game/architecture/GameLayers.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace CodeBase::Infrastructure {

void GameLayers::Register() {
    engine::Layers::SetName(Ground, "Ground");
    engine::Layers::SetName(Player, "Player");
    engine::Layers::SetName(Enemy, "Enemy");
    engine::Layers::SetName(Bus, "Bus");
    engine::Layers::SetName(Pickup, "Pickup");
    engine::Layers::SetName(Projectile, "Projectile");
    engine::Layers::SetName(Obstacle, "Obstacle");
    engine::Layers::SetName(PlayerZone, "PlayerZone");
    engine::Layers::SetName(BusZone, "BusZone");
    engine::Layers::SetName(Ragdoll, "Ragdoll");

    // The calls below touch only pairs that involve Pickup, PlayerZone, BusZone, Ragdoll or
    // Projectile; others, such as Ground with Enemy, keep what this reset gives them.
    engine::Physics::ResetLayerCollisions();
    // Loot and zones are for the player alone.
    for (int onlyPlayer : {Pickup, PlayerZone})
        for (int layer = 0; layer < engine::Layers::kCount; ++layer)
            engine::Physics::IgnoreLayerCollision(onlyPlayer, layer, layer != Player);
    // The third argument is true to ignore: layer 10 (Enemy) gives false and still meets the ring,
    // while layer 9 (Player) gives true and does not.
    for (int layer = 0; layer < engine::Layers::kCount; ++layer)
        engine::Physics::IgnoreLayerCollision(BusZone, layer, layer != Enemy);
    // Dead bodies rest on the ground, the bus, the obstacles and each other, and meet nothing else.
    for (int layer = 0; layer < engine::Layers::kCount; ++layer)
        engine::Physics::IgnoreLayerCollision(
            Ragdoll, layer, layer != Ground && layer != Bus && layer != Obstacle && layer != Ragdoll);
    // Projectile needs no lines for Pickup, PlayerZone, BusZone or Ragdoll, because the loops
    // above have set those pairs from the other side.
    engine::Physics::IgnoreLayerCollision(Projectile, Player);
    engine::Physics::IgnoreLayerCollision(Projectile, Projectile);
}

}  // namespace CodeBase::Infrastructure
