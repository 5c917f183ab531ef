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
    for (int layer = 0; layer < engine::Layers::kCount; ++layer)
        engine::Physics::IgnoreLayerCollision(Pickup, layer, layer != Player);
    engine::Layers::SetName(Projectile, "Projectile");
    engine::Physics::IgnoreLayerCollision(Projectile, Player);
    engine::Physics::IgnoreLayerCollision(Projectile, Projectile);
}

}  // namespace CodeBase::Infrastructure
