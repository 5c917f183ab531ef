#include "game/architecture/GameLayers.h"

#include "engine/core/Layers.h"

namespace CodeBase::Infrastructure {

void GameLayers::Register() {
    engine::Layers::SetName(Ground, "Ground");
    engine::Layers::SetName(Player, "Player");
    engine::Layers::SetName(Enemy, "Enemy");
    engine::Layers::SetName(Bus, "Bus");
}

}  // namespace CodeBase::Infrastructure
