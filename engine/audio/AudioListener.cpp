/*
 * Keeps the enabled listeners and the volume in the runtime's registry. Enabling appends and
 * disabling removes, so the last entry is the current listener and the one before it takes over
 * when it goes.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/core/RuntimeRegistry.h"

namespace engine {
namespace {
// The running runtime's listeners and volume.
struct Listeners {
    std::vector<AudioListener*> enabled;
    float volume = 1.0f;
};
void Remove(AudioListener* l) {
    if (auto* listeners = RuntimeRegistry::TryGet<Listeners>()) std::erase(listeners->enabled, l);
}
}  // namespace

// Also removes here, so the list keeps no pointer to a destroyed listener.
AudioListener::~AudioListener() { Remove(this); }

AudioListener* AudioListener::current() {
    const auto* listeners = RuntimeRegistry::TryGet<Listeners>();
    return listeners && !listeners->enabled.empty() ? listeners->enabled.back() : nullptr;
}

float AudioListener::volume() {
    const auto* listeners = RuntimeRegistry::TryGet<Listeners>();
    return listeners ? listeners->volume : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (auto* listeners = RuntimeRegistry::TryGet<Listeners>()) listeners->volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::OnEnable() {
    auto* listeners = RuntimeRegistry::TryGet<Listeners>();
    if (!listeners) return;
    // Erasing first avoids duplicates: with A, B listed, enabling A again gives B, A.
    std::erase(listeners->enabled, this);
    listeners->enabled.push_back(this);
}

void AudioListener::OnDisable() { Remove(this); }

}  // namespace engine
