#pragma once

namespace engine {
class Transform;
}

namespace content {

struct LevelLayout;

// What the player sees of a level and walks around: the lit ground, the roads and pavements, the
// buildings, wrecks and barricades (solid, on the obstacle layer) and the fence at the edge.
void AddScenery(const LevelLayout& layout);

// The bus's look, under its body (whose centre stands 1.5 units above the ground).
void AddBusModel(engine::Transform* body);

// A mat on the ground that marks the shop's zone, under the zone (1.5 units above the ground).
void AddShopMat(engine::Transform* zone);

}  // namespace content
