#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Scene;
}

namespace content {

// What differs between the level scenes.
struct LevelLayout {
    glm::vec3 playerStart{0.0f, 1.0f, -12.0f};
    glm::vec3 busPosition{0.0f, 0.0f, 6.0f};
    glm::vec3 saveZone{0.0f, 1.0f, -6.0f};
    float groundSize = 120.0f;
    float busMaxHealth = 1000.0f;
};

// A level: ground, player, canvas, level hub with its parts, bus, overlay, the level's
// container context and a save zone.
void BuildLevelScene(engine::Scene& scene, const LevelLayout& layout);

}  // namespace content
