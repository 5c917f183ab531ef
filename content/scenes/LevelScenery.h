#pragma once

namespace content {

struct LevelLayout;

// What the player sees of a level: the lit ground, the road, the bus's body, barricades, crates,
// trees and the fence at the edge. Solid pieces get static colliders on the ground layer.
void AddScenery(const LevelLayout& layout);

}  // namespace content
