#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioEvent { Play, OneShot, Stop };

struct AudioTapEntry {
    AudioEvent event;
    std::string clip;    // clip name; empty for a stop
    std::string source;  // name of the source's object
    float volume;        // effective: source volume times the one-shot's scale
    float pitch;
    bool loop;
    double time;  // unscaled seconds
    int frame;

    bool oneShot() const { return event == AudioEvent::OneShot; }
};

// Records every play, one-shot and stop requested while it lives, device or not; for tests. It
// listens to the runtime running when it is made (make it after the runtime): with none, it
// records nothing and says so.
class AudioTap {
public:
    AudioTap();
    ~AudioTap();
    AudioTap(const AudioTap&) = delete;
    AudioTap& operator=(const AudioTap&) = delete;

    const std::vector<AudioTapEntry>& Entries() const { return _entries; }
    // Plays and one-shots of a clip.
    std::vector<AudioTapEntry> PlaysOf(std::string_view clip) const;
    int Count(std::string_view clip) const { return static_cast<int>(PlaysOf(clip).size()); }
    void Clear() { _entries.clear(); }

    static void Record(const AudioTapEntry& entry);

private:
    std::vector<AudioTapEntry> _entries;
    std::uint64_t _runtime = 0;  // serial of the runtime it listens to
};

}  // namespace engine
