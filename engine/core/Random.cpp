/*
 * Draws everything from one shared generator, so the same seed and the same sequence of calls
 * repeat the same results.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937& Engine() {
    static std::mt19937 rng(5489u);
    return rng;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

float Random::value() {
    // The generator's maximum divides to exactly 1, so both ends can occur.
    return static_cast<float>(static_cast<double>(Engine()()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

int Random::Range(int a, int b) {
    // An empty or reversed range returns `a` without using up a draw.
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(Engine());
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting points outside the ball keeps the spread uniform; about 52% of draws from the
        // cube pass.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float len = glm::length(p);
        // A point too near the centre has no dependable direction, so it is drawn again.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace engine
