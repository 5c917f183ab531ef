#pragma once
#include "engine/core/Component.h"

namespace engine {

// Put on the main camera: the device hears from here. Sounds are 2D, so only the overall volume
// is audible today; the pose is passed on for when they are not.
class AudioListener : public Component {
public:
    ~AudioListener() override;

    // The most recently enabled listener, or null.
    static AudioListener* current();
    static float volume() { return s_volume; }
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline float s_volume = 1.0f;
};

}  // namespace engine
