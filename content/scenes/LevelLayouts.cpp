#include "content/scenes/LevelScene.h"

namespace content {

namespace {

const glm::vec4 kBrick{0.55f, 0.30f, 0.24f, 1.0f};
const glm::vec4 kDarkBrick{0.42f, 0.26f, 0.22f, 1.0f};
const glm::vec4 kConcrete{0.58f, 0.57f, 0.55f, 1.0f};
const glm::vec4 kSand{0.72f, 0.64f, 0.50f, 1.0f};
const glm::vec4 kSlate{0.40f, 0.48f, 0.50f, 1.0f};
const glm::vec4 kSandbag{0.62f, 0.55f, 0.40f, 1.0f};
const glm::vec4 kCrate{0.52f, 0.36f, 0.20f, 1.0f};
const glm::vec4 kRust{0.45f, 0.22f, 0.14f, 1.0f};
const glm::vec4 kFadedBlue{0.30f, 0.36f, 0.48f, 1.0f};
const glm::vec4 kOlive{0.40f, 0.44f, 0.38f, 1.0f};
const glm::vec4 kChalk{0.70f, 0.70f, 0.68f, 1.0f};

// A building standing on the ground: its footprint from x0 to x1 and z0 to z1, `height` tall.
StreetBlock Building(float x0, float x1, float z0, float z1, float height, const glm::vec4& color) {
    return {{(x0 + x1) / 2, height / 2, (z0 + z1) / 2}, {x1 - x0, height, z1 - z0}, color};
}

StreetBlock Sandbags(const glm::vec3& at, float length, float yaw) {
    return {{at.x, 0.5f, at.z}, {length, 1.0f, 1.2f}, kSandbag, yaw};
}

StreetBlock Crate(float x, float z, float yaw) {
    return {{x, 0.6f, z}, {1.2f, 1.2f, 1.2f}, kCrate, yaw};
}

}  // namespace

LevelLayout Level1Layout() {
    LevelLayout l;
    l.playerStart = {0.0f, 1.0f, -12.0f};
    l.busPosition = {0.0f, 0.0f, 2.0f};
    // In the mouth of the alley east of the start, off the way to the bus and the shop: a place a
    // player goes to on purpose, after a fight.
    l.saveZone = {12.0f, 1.0f, -7.0f};
    l.roads = {{{0.0f, 0.0f, 0.0f}, 118.0f, 10.0f, false}};
    // Both sides of the main street, set back behind 3 units of pavement, alleys between them.
    l.buildings = {
        Building(-25, -9, -50, -30, 10, kBrick), Building(-21, -9, -24, -6, 14, kConcrete),
        Building(-23, -9, 0, 12, 8, kSand),      Building(-27, -9, 18, 44, 12, kDarkBrick),
        Building(9, 23, -50, -36, 9, kSlate),    Building(9, 25, -30, -10, 12, kSand),
        Building(9, 19, -4, 14, 16, kConcrete),  Building(9, 23, 20, 40, 10, kBrick),
    };
    // Sandbags before the bus's nose and crates on the pavements.
    l.barricades = {
        Sandbags({-3.2f, 0, 9.5f}, 4.0f, 15.0f),
        Sandbags({3.2f, 0, 9.5f}, 4.0f, -15.0f),
        Crate(-7.0f, -20.0f, 20.0f),
        Crate(6.5f, -27.0f, 50.0f),
        Crate(-6.8f, 22.0f, 10.0f),
        Crate(7.0f, 36.0f, 70.0f),
    };
    l.wrecks = {
        {{-2.5f, 0, -26.0f}, 25.0f, kRust},  {{3.0f, 0, 17.0f}, -60.0f, kFadedBlue}, {{-3.0f, 0, 31.0f}, 95.0f, kOlive},
        {{2.5f, 0, -41.0f}, 160.0f, kChalk}, {{-36.0f, 0, 22.0f}, 40.0f, kRust},
    };
    // Both ends of the street, and behind the blocks where an alley comes out on each side.
    l.spawnPoints = {{0, 0, 52}, {0, 0, -53}, {-42, 0, -3}, {42, 0, 17}};
    l.waveTable = "Waves/Level1.csv";
    return l;
}

LevelLayout Level2Layout() {
    LevelLayout l;
    l.playerStart = {6.0f, 1.0f, -12.0f};
    l.busPosition = {-2.0f, 0.0f, 3.0f};
    l.busYaw = 30.0f;
    // Down the south street, in the alley between the two blocks on its east side.
    l.saveZone = {13.0f, 1.0f, -29.5f};
    l.roads = {{{0.0f, 0.0f, 0.0f}, 118.0f, 12.0f, false}, {{0.0f, 0.0f, 0.0f}, 118.0f, 12.0f, true}};
    // Four blocks round the junction; a ring of open ground behind them, inside the fence.
    l.buildings = {
        Building(10, 28, 10, 28, 12, kBrick),       Building(31, 43, 10, 28, 8, kSand),
        Building(10, 28, 31, 43, 16, kConcrete),    Building(-28, -10, 10, 28, 10, kSlate),
        Building(-43, -33, 10, 38, 14, kDarkBrick), Building(-30, -10, -34, -10, 18, kConcrete),
        Building(-43, -33, -22, -10, 8, kBrick),    Building(10, 26, -26, -10, 12, kSand),
        Building(29, 43, -30, -10, 10, kSlate),     Building(10, 26, -43, -33, 8, kDarkBrick),
    };
    l.barricades = {
        Sandbags({-8.0f, 0, 8.0f}, 5.0f, 45.0f),
        Sandbags({4.5f, 0, 9.0f}, 4.0f, -30.0f),
        Crate(8.0f, 12.0f, 15.0f),
        Crate(-8.5f, -13.0f, 40.0f),
        Crate(12.0f, 8.2f, 65.0f),
    };
    l.wrecks = {
        {{-3.0f, 0, -21.0f}, 10.0f, kRust}, {{18.0f, 0, 2.0f}, 80.0f, kFadedBlue}, {{-20.0f, 0, -3.0f}, -20.0f, kOlive},
        {{3.0f, 0, 26.0f}, 170.0f, kChalk}, {{-31.0f, 0, 3.0f}, 100.0f, kRust},    {{31.0f, 0, -3.0f}, 45.0f, kOlive},
    };
    // The four street ends and two far corners of the ring.
    l.spawnPoints = {{0, 0, 52}, {0, 0, -52}, {52, 0, 0}, {-52, 0, 0}, {50, 0, 50}, {-50, 0, -50}};
    l.waveTable = "Waves/Level2.csv";
    return l;
}

}  // namespace content
