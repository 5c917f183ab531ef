#pragma once

namespace engine {

// Frame clock, reset by each Runtime. Inside FixedUpdate, deltaTime is the fixed step.
struct Time {
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;          // scaled game time
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        time = unscaledTime = fixedTime = 0.0;
        fixedDeltaTime = 0.02f;
        timeScale = 1.0f;
        maximumDeltaTime = 1.0f / 3.0f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

// Vertical sync count and target frame rate; the platform honours them.
struct DisplaySettings {
    static inline int vSyncCount = 1;
    static inline int targetFrameRate = -1;  // -1: as fast as the platform presents
};

}  // namespace engine
