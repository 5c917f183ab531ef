#include "game/architecture/GameLayers.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace CodeBase::Infrastructure {

void GameLayers::Register() {
    engine::Layers::SetName(Ground, "Ground");
    engine::Layers::SetName(Player, "Player");
    engine::Layers::SetName(Enemy, "Enemy");
    engine::Layers::SetName(Bus, "Bus");
    engine::Layers::SetName(Obstacle, "Obstacle");
    engine::Layers::SetName(PlayerZone, "PlayerZone");

    engine::Physics::ResetLayerCollisions();
    for (int layer = 0; layer < engine::Layers::kCount; ++layer)
        if (layer != Player) engine::Physics::IgnoreLayerCollision(PlayerZone, layer);
}

}  // namespace CodeBase::Infrastructure
