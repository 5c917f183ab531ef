#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioClip;

// Owns the OpenAL device and context (one at a time, like the runtime) and the voices playing on it. Without a device (none could
// be opened, or a headless run asked for none) it logs once and every call is a silent no-op;
// sources keep their own clocks, so game logic sees the same playing state either way.
class AudioSystem : public EngineSystem {
public:
    SystemSlot slot() const override { return SystemSlot::Audio; }
    struct Options {
        bool useDevice = true;
        std::string deviceName;  // empty: the default device
        int maxVoices = 64;
        int loopbackRate = 0;    // > 0: mix into memory through RenderMix instead of a device
    };

    AudioSystem();
    explicit AudioSystem(Options options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current runtime's audio system, or null.
    static AudioSystem* Current();

    bool hasDevice() const { return _context != nullptr; }

    // A voice is one playing instance of a clip. Ids are never reused; stale ids are ignored.
    // Returns 0 when nothing will sound (no device, no clip).
    int StartVoice(const std::shared_ptr<AudioClip>& clip, float gain, float pitch, bool loop, float offset = 0.0f);
    void StopVoice(int id);
    void SetVoiceGain(int id, float gain);
    void SetVoicePitch(int id, float pitch);
    void SetVoiceLoop(int id, bool loop);
    bool VoiceSounding(int id) const;
    int voiceCount() const { return static_cast<int>(_voices.size()); }

    // Loopback devices only: mixes `frames` stereo frames of 16-bit samples into `out`.
    bool RenderMix(std::int16_t* out, int frames);

    void LateStep(float dt) override;

private:
    struct Voice {
        int id;
        unsigned source;
        std::shared_ptr<AudioClip> clip;
    };
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned id;
    };

    bool Open();
    void Close();
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    unsigned TakeSource();
    void Release(Voice& voice);
    Voice* Find(int id);
    void FollowListener();
    void CheckError(const char* what);

    Options _options;
    void* _device = nullptr;
    void* _context = nullptr;
    bool _loopback = false;
    bool _errorLogged = false;
    std::vector<Voice> _voices;  // oldest first
    std::vector<unsigned> _freeSources;
    int _sourceCount = 0;
    std::unordered_map<const AudioClip*, Buffer> _buffers;
    static inline int s_nextVoiceId = 1;
};

}  // namespace engine
