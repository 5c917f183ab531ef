/*
 * Plays clips through OpenAL, on an output device or a loopback device that renders into memory.
 * StartVoice takes a source from a pool, attaches the clip's cached buffer and returns an id that
 * the other voice calls look up. LateStep runs the upkeep: it returns finished sources to the
 * pool, deletes buffers of clips that are gone and copies the listener's state. Without a context,
 * starting a voice returns 0 and upkeep does nothing, so callers need no special case for silence.
 */
#include "engine/audio/AudioSystem.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }
}  // namespace

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) : _options(std::move(options)) {
    if (!_options.useDevice) {
        Log::Info("Audio: no device requested, sound is off");
        return;
    }
    if (!Open()) {
        // Open can fail with the device already open; Close releases whatever was reached and
        // leaves the context null, which later calls test.
        Close();
        Log::Warning("Audio: no output device could be opened, sound is off");
    }
}

AudioSystem::~AudioSystem() { Close(); }

AudioSystem* AudioSystem::Current() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetSystem<AudioSystem>() : nullptr;
}

bool AudioSystem::Open() {
    const char* name = _options.deviceName.empty() ? nullptr : _options.deviceName.c_str();
    std::vector<ALCint> attrs;
    if (_options.loopbackRate > 0) {
        _loopback = true;
        _device = alcLoopbackOpenDeviceSOFT(name);
        if (!_device) return false;
        attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                 ALC_FREQUENCY, _options.loopbackRate};
        if (!alcIsRenderFormatSupportedSOFT(Dev(_device), _options.loopbackRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT))
            return false;
    } else {
        _device = alcOpenDevice(name);
        if (!_device) return false;
    }
    // OpenAL reads the attribute list up to a terminating zero.
    attrs.push_back(0);
    _context = alcCreateContext(Dev(_device), attrs.data());
    if (!_context || !alcMakeContextCurrent(Ctx(_context))) return false;
    alDistanceModel(AL_NONE);  // every sound is 2D
    // Clears any pending error, so the first CheckError does not report one from setup.
    alGetError();
    const ALCchar* opened = alcGetString(Dev(_device), ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("Audio: playing on ") + (opened ? opened : "an unnamed device"));
    return true;
}

void AudioSystem::Close() {
    if (_context) {
        for (auto& v : _voices) alSourceStop(v.source);
        // Playing sources join the free ones, so a single loop deletes both.
        for (auto& v : _voices) _freeSources.push_back(v.source);
        _voices.clear();
        for (unsigned s : _freeSources) {
            ALuint id = s;
            // Sources let go of their buffers before the buffers are deleted, as OpenAL refuses to
            // delete a buffer still attached to a source.
            alSourcei(id, AL_BUFFER, 0);
            alDeleteSources(1, &id);
        }
        for (auto& [clip, b] : _buffers) {
            ALuint id = b.id;
            alDeleteBuffers(1, &id);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(_context));
    }
    _voices.clear();
    _freeSources.clear();
    _buffers.clear();
    _sourceCount = 0;
    if (_device) alcCloseDevice(Dev(_device));
    _context = nullptr;
    _device = nullptr;
}

void AudioSystem::CheckError(const char* what) {
    // Reading the error also clears it, so this happens even once logging has stopped.
    ALenum err = alGetError();
    if (err == AL_NO_ERROR || _errorLogged) return;
    _errorLogged = true;  // a broken device would otherwise flood the log every frame
    Log::Error(std::string("Audio: OpenAL error in ") + what + ": " + std::to_string(err));
}

// Returns the clip's cached buffer, uploading the samples on first use. The cache is keyed by
// address and does not keep the clip alive, so the address alone cannot prove a match.
unsigned AudioSystem::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = _buffers.find(clip.get());
    if (it != _buffers.end()) {
        if (it->second.clip.lock() == clip) return it->second.id;
        // Same address, different clip: the old one is gone and no voice holds it.
        ALuint old = it->second.id;
        alDeleteBuffers(1, &old);
        _buffers.erase(it);
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& data = clip->data();
    // The size is in bytes and data already counts both channels: one second of stereo at 44100 Hz
    // is 88200 values, or 176400 bytes.
    alBufferData(id, format, data.data(), static_cast<ALsizei>(data.size() * sizeof(std::int16_t)), clip->frequency());
    CheckError("alBufferData");
    _buffers[clip.get()] = Buffer{clip, id};
    return id;
}

// Tries the pool, then a new source, then the oldest playing voice. Returns 0 only if no source
// can be made and nothing is playing.
unsigned AudioSystem::TakeSource() {
    if (!_freeSources.empty()) {
        unsigned s = _freeSources.back();
        _freeSources.pop_back();
        return s;
    }
    // The count covers playing and pooled sources alike; it does not drop when a voice ends,
    // because its source is kept for reuse.
    if (_sourceCount < _options.maxVoices) {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() == AL_NO_ERROR) {
            ++_sourceCount;
            // Placed at the listener's own position, so moving the listener does not affect the
            // sound.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
            return s;
        }
    }
    if (_voices.empty()) return 0;
    // Out of voices: the oldest sound gives way.
    Voice oldest = std::move(_voices.front());
    // Voices are appended as they start, so the front is the oldest. With a limit of 2 and voices
    // 5 and 6 playing, a third start ends 5 and takes its source; later calls with id 5 find
    // nothing and do nothing.
    _voices.erase(_voices.begin());
    Release(oldest);
    unsigned s = _freeSources.back();
    _freeSources.pop_back();
    return s;
}

// Returns the source to the pool but leaves the entry in the list, so the caller must erase it.
// Dropping the clip reference lets an otherwise unused clip expire.
void AudioSystem::Release(Voice& voice) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    _freeSources.push_back(voice.source);
    voice.clip.reset();
}

// The pointer is good only until the voice list next changes.
AudioSystem::Voice* AudioSystem::Find(int id) {
    for (auto& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

int AudioSystem::StartVoice(const std::shared_ptr<AudioClip>& clip, float gain, float pitch, bool loop, float offset) {
    if (!_context || !clip) return 0;
    unsigned source = TakeSource();
    if (!source) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    // A pooled source keeps its previous settings, so gain, pitch and looping are set on every
    // start.
    alSourcef(source, AL_GAIN, std::max(gain, 0.0f));
    alSourcef(source, AL_PITCH, std::max(pitch, 0.0f));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (offset > 0.0f) alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
    CheckError("alSourcePlay");
    int id = s_nextVoiceId++;
    _voices.push_back(Voice{id, source, clip});
    return id;
}

void AudioSystem::StopVoice(int id) {
    for (auto it = _voices.begin(); it != _voices.end(); ++it) {
        if (it->id != id) continue;
        Release(*it);
        _voices.erase(it);
        return;
    }
}

void AudioSystem::SetVoiceGain(int id, float gain) {
    if (Voice* v = Find(id)) alSourcef(v->source, AL_GAIN, std::max(gain, 0.0f));
}

void AudioSystem::SetVoicePitch(int id, float pitch) {
    if (Voice* v = Find(id)) alSourcef(v->source, AL_PITCH, std::max(pitch, 0.0f));
}

void AudioSystem::SetVoiceLoop(int id, bool loop) {
    if (Voice* v = Find(id)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool AudioSystem::VoiceSounding(int id) const {
    for (const auto& v : _voices) {
        if (v.id != id) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    return false;
}

// Works only in loopback mode. The format is 16-bit stereo, so out needs two values per frame: 480
// frames fill 960.
bool AudioSystem::RenderMix(std::int16_t* out, int frames) {
    if (!_context || !_loopback) return false;
    alcRenderSamplesSOFT(Dev(_device), out, frames);
    return true;
}

void AudioSystem::FollowListener() {
    AudioListener* listener = AudioListener::current();
    alListenerf(AL_GAIN, AudioListener::volume());
    if (!listener) return;
    // The game's axes are left-handed (z forward); OpenAL's look down -z.
    Transform* t = listener->transform();
    glm::vec3 p = t->position(), f = t->forward(), u = t->up();
    // Negating z converts between the two systems: a forward of (0, 0, 1) becomes (0, 0, -1).
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::LateStep(float) {
    if (!_context) return;
    // Voices that ran out on the device go back to the pool.
    for (auto it = _voices.begin(); it != _voices.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            Release(*it);
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the voices are released, so a clip held only by a voice that just finished loses
    // its buffer in the same step.
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        if (it->second.clip.expired()) {
            ALuint id = it->second.id;
            alDeleteBuffers(1, &id);
            it = _buffers.erase(it);
        } else {
            ++it;
        }
    }
    FollowListener();
    CheckError("frame");
}

}  // namespace engine
