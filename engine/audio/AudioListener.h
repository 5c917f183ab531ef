#pragma once
#include "engine/core/Component.h"

namespace engine {

// Put on the main camera: the device hears from here. Sounds are 2D, so only the overall volume
// is audible today; the pose is passed on for when they are not.
class AudioListener : public Component {
public:
    ~AudioListener() override;

    // The running runtime's most recently enabled listener, or null.
    static AudioListener* current();
    // The running runtime's overall volume, 0..1; each run starts at 1 (also with no runtime,
    // when setting it does nothing).
    static float volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
