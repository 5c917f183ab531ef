/*
 * Puts the shared static settings back to their defaults and turns a distance into a fog factor by
 * the chosen mode.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

// These values repeat the header's initialisers; change both together.
void RenderSettings::Reset() {
    ambientLight = {0.38f, 0.40f, 0.45f};
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = {0.62f, 0.68f, 0.74f};
    fogDensity = 0.01f;
    fogStartDistance = 30.0f;
    fogEndDistance = 300.0f;
}

float RenderSettings::FogFactor(float distance) {
    if (!fog) return 1.0f;
    const float d = std::max(distance, 0.0f);
    switch (fogMode) {
        case FogMode::Linear: {
            const float range = fogEndDistance - fogStartDistance;
            // Avoids dividing by zero or a negative range: fog becomes a hard edge at the start
            // distance.
            if (range <= 0.0f) return d < fogStartDistance ? 1.0f : 0.0f;
            // With the defaults, a distance of 165 gives (300 - 165) / 270 = 0.5.
            return std::clamp((fogEndDistance - d) / range, 0.0f, 1.0f);
        }
        case FogMode::Exponential: return std::clamp(std::exp(-fogDensity * d), 0.0f, 1.0f);
        case FogMode::ExponentialSquared: {
            const float x = fogDensity * d;
            return std::clamp(std::exp(-x * x), 0.0f, 1.0f);
        }
    }
    return 1.0f;
}

}  // namespace engine
