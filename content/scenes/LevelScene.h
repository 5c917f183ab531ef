#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/defence/Towers.h"

namespace engine {
class Scene;
}

namespace content {

// A solid box of the street: a building, or one piece of a barricade.
struct StreetBlock {
    glm::vec3 center;
    glm::vec3 size;
    glm::vec4 color;
    float yaw = 0.0f;
};

// A burnt-out car standing in the way.
struct Wreck {
    glm::vec3 position;
    float yaw = 0.0f;
    glm::vec4 color;
};

// A strip of road (asphalt with a centre line), along z or, turned, along x.
struct RoadStrip {
    glm::vec3 center;
    float length = 0.0f;
    float width = 10.0f;
    bool alongX = false;
};

// What differs between the level scenes: the street's shape, what stands in it, where the player,
// the bus with its towers and the zones are, where the zombies come from and the level's editor values.
struct LevelLayout {
    glm::vec3 playerStart{0.0f, 1.0f, -12.0f};
    glm::vec3 busPosition{0.0f, 0.0f, 2.0f};
    float busYaw = 0.0f;
    // The towers and the turret gun in the bus's frame (x to its right, z to its nose), so they
    // stand the same way round a bus however it is turned. Two towers behind its tail, one to each
    // side, where the street the player holds meets it, and the gun beside the left one on its bus
    // side: the line from the gun through the tower points at the block behind them, not up the
    // street or into the alleys the zombies come along.
    defence::TowerPlacement towers{{-3.0f, 0.0f, -7.0f}, {3.5f, 0.0f, -6.0f}, {-2.15f, 0.0f, -6.15f}};
    // The centre of the shop's zone in the bus's frame: along its right side, where the door is.
    glm::vec3 shopZone{3.5f, 1.5f, 0.5f};
    // The save zone's centre, one unit above the ground; it is drawn as a pad with its label.
    glm::vec3 saveZone{-6.5f, 1.0f, -9.0f};
    float groundSize = 120.0f;
    float busMaxHealth = 1000.0f;

    std::vector<RoadStrip> roads;
    std::vector<StreetBlock> buildings;
    std::vector<StreetBlock> barricades;
    std::vector<Wreck> wrecks;
    // Empty objects tagged "ZombieSpawner", at the street's edges.
    std::vector<glm::vec3> spawnPoints;

    // The wave table under the asset root, and the wave manager's editor values.
    std::string waveTable;
    float randomSpawnX = 4.0f;
    float randomSpawnZ = 4.0f;
    int endAllWaveTimeCounter = 10;
    float nextWaveBecameTime = 5.0f;

    // The most zombies the level's crowd steers at once.
    int crowdCapacity = 512;
};

// "Level 1": a main street with the bus in the middle, buildings on both sides and alleys.
LevelLayout Level1Layout();
// "Level 2": a crossroads with the bus parked across the junction and streets to four sides.
LevelLayout Level2Layout();

// A level: ground and street, player, canvas, level hub with its parts, bus with its shop zone,
// overlay, the level's container context, the spawn points, a save zone and the navigation
// settings of its mesh.
void BuildLevelScene(engine::Scene& scene, const LevelLayout& layout);

}  // namespace content
