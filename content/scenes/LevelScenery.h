#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace content {

struct LevelLayout;

// What the player sees of a level and walks around: the lit ground, the roads and pavements, the
// buildings, wrecks and barricades (solid, on the obstacle layer) and the walls that close the street at its edges.
void AddScenery(const LevelLayout& layout);

// The bus's look, under its body (whose centre stands 1.5 units above the ground).
void AddBusModel(engine::Transform* body);

// What the save pad's label reads.
inline constexpr const char* kSavePadLabel = "SAVE";

// The save zone drawn as what it is: a framed pad on the ground and its label above it, under
// the zone (a box of `size` whose centre is the zone's own).
void AddSavePad(engine::Transform* zone, const glm::vec3& size);

// A mat on the ground that marks the shop's zone, under the zone (1.5 units above the ground).
void AddShopMat(engine::Transform* zone);

}  // namespace content
