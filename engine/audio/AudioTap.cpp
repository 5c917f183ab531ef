/*
 * Keeps one list of taps per runtime and copies every recorded entry into each tap on it. A tap
 * joins the list when constructed and leaves it when destroyed, so Record needs no instance and
 * does nothing when the runtime has no list.
 */
#include "engine/audio/AudioTap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RuntimeRegistry.h"

namespace engine {
namespace {
// The running runtime's taps. Audio runs on the main thread only, so no lock.
struct Taps {
    std::vector<AudioTap*> list;
};
}  // namespace

AudioTap::AudioTap() {
    RuntimeRegistry* r = RuntimeRegistry::Current();
    if (!r) {
        Log::Error("An audio tap made with no runtime running records nothing");
        return;
    }
    _runtime = r->serial();
    r->Get<Taps>().list.push_back(this);
}

AudioTap::~AudioTap() {
    // The serial must match, so a tap that outlives its runtime leaves a later runtime's list
    // alone.
    if (RuntimeRegistry* r = RuntimeRegistry::Current(); r && r->serial() == _runtime)
        std::erase(r->Get<Taps>().list, this);
}

std::vector<AudioTapEntry> AudioTap::PlaysOf(std::string_view clip) const {
    std::vector<AudioTapEntry> out;
    for (const auto& e : _entries)
        if (e.event != AudioEvent::Stop && e.clip == clip) out.push_back(e);
    return out;
}

void AudioTap::Record(const AudioTapEntry& entry) {
    if (auto* taps = RuntimeRegistry::TryGet<Taps>())
        for (AudioTap* tap : taps->list) tap->_entries.push_back(entry);
}

}  // namespace engine
