#include "engine/audio/AudioTap.h"

#include <algorithm>

namespace engine {
namespace {
// Audio runs on the main thread only, so no lock.
std::vector<AudioTap*>& Taps() {
    static std::vector<AudioTap*> taps;
    return taps;
}
}  // namespace

AudioTap::AudioTap() { Taps().push_back(this); }

AudioTap::~AudioTap() {
    auto& taps = Taps();
    taps.erase(std::remove(taps.begin(), taps.end(), this), taps.end());
}

std::vector<AudioTapEntry> AudioTap::PlaysOf(std::string_view clip) const {
    std::vector<AudioTapEntry> out;
    for (const auto& e : _entries)
        if (e.event != AudioEvent::Stop && e.clip == clip) out.push_back(e);
    return out;
}

void AudioTap::Record(const AudioTapEntry& entry) {
    for (AudioTap* tap : Taps()) tap->_entries.push_back(entry);
}

}  // namespace engine
