#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide lighting and fog. A new RenderSystem resets them.
struct RenderSettings {
    static inline glm::vec3 ambientLight{0.38f, 0.40f, 0.45f};
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline glm::vec3 fogColor{0.62f, 0.68f, 0.74f};
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 30.0f;
    static inline float fogEndDistance = 300.0f;

    static void Reset();
    // How much of a surface's own colour is left at `distance` from the camera: 1 without fog.
    static float FogFactor(float distance);
};

}  // namespace engine
