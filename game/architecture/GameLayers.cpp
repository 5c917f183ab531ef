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

    engine::Physics::ResetLayerCollisions();
    // Loot and zones are for the player alone.
    for (int onlyPlayer : {Pickup, PlayerZone})
        for (int layer = 0; layer < engine::Layers::kCount; ++layer)
            engine::Physics::IgnoreLayerCollision(onlyPlayer, layer, layer != Player);
    engine::Physics::IgnoreLayerCollision(Projectile, Player);
    engine::Physics::IgnoreLayerCollision(Projectile, Projectile);
}

}  // namespace CodeBase::Infrastructure
