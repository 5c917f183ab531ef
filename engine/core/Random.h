#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// Seedable global random source. Float ranges include both ends; integer ranges exclude the upper end.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    static float value();  // [0, 1]
    static glm::vec3 insideUnitSphere();
    static glm::vec2 insideUnitCircle();
    static glm::vec3 onUnitSphere();
};

}  // namespace engine
