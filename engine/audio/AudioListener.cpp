#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
void Remove(AudioListener* l) {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}
}  // namespace

AudioListener::~AudioListener() { Remove(this); }

AudioListener* AudioListener::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void AudioListener::SetVolume(float volume) { s_volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioListener::OnEnable() {
    Remove(this);
    Enabled().push_back(this);
}

void AudioListener::OnDisable() { Remove(this); }

}  // namespace engine
