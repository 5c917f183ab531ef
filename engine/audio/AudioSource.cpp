/*
 * Keeps a list of voices whose positions are worked out from elapsed unscaled time, not read from
 * the device. Play and PlayOneShot go through Start, which records an event, asks the audio system
 * for a device voice and adds the entry. Reads and most changes call Advance first, which moves
 * positions up to now and drops finished voices. Disabling or destroying the component ends them
 * all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
void StopDevice(int id) {
    if (id == 0) return;
    if (AudioSystem* sys = AudioSystem::Current()) sys->StopVoice(id);
}
}  // namespace

AudioSource::~AudioSource() = default;

void AudioSource::Advance() const {
    double now = Time::unscaledTime;
    double dt = now - _clock;
    // Updated even with no voices, so idle time is not charged to a voice started later.
    _clock = now;
    if (dt <= 0.0 || _voices.empty()) return;
    double step = dt * _pitch;
    for (auto it = _voices.begin(); it != _voices.end();) {
        double length = it->clip->length();
        it->position += step;
        if (it->position < length) {
            // A looping 2 s main clip that reaches 5 s wraps to 1 s. One-shots end here even when
            // the loop flag is set, and so does a zero-length loop, which would make fmod divide
            // by zero.
            ++it;
        } else if (it->main && _loop && length > 0.0) {
            it->position = std::fmod(it->position, length);
            ++it;
        } else {
            StopDevice(it->device);
            it = _voices.erase(it);
        }
    }
}

bool AudioSource::Playable() const { return gameObject() && isActiveAndEnabled(); }

// Callers must have run Advance, so the new voice counts from now, and must pass a non-null clip.
void AudioSource::Start(std::shared_ptr<AudioClip> clip, float volumeScale, bool main) {
    AudioTap::Record({main ? AudioEvent::Play : AudioEvent::OneShot, clip->name(), gameObject()->name(),
                      _volume * volumeScale, _pitch, main && _loop, Time::unscaledTime, Time::frameCount});
    int device = 0;
    if (AudioSystem* sys = AudioSystem::Current())
        device = sys->StartVoice(clip, _volume * volumeScale, _pitch, main && _loop);
    // Added even when device is 0, so timing runs the same without sound. The scale is stored
    // apart from the volume so that SetVolume can recompute the gain: 0.5 times a scale of 0.8
    // gives 0.4.
    _voices.push_back(Voice{std::move(clip), 0.0, volumeScale, main, device});
}

// Stopping at the first match is enough, because Play removes the old main voice before adding
// one.
void AudioSource::StopMain() {
    for (auto it = _voices.begin(); it != _voices.end(); ++it) {
        if (!it->main) continue;
        StopDevice(it->device);
        _voices.erase(it);
        return;
    }
}

void AudioSource::StopAll() {
    for (auto& v : _voices) StopDevice(v.device);
    _voices.clear();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    Advance();
    StopMain();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* sys = AudioSystem::Current())
        for (auto& v : _voices) sys->SetVoiceGain(v.device, _volume * v.volumeScale);
}

void AudioSource::SetPitch(float pitch) {
    Advance();  // time so far ran at the old pitch
    // At pitch 0 positions stand still, so a voice stays in the list until it is stopped or the
    // pitch rises.
    _pitch = std::clamp(pitch, 0.0f, 3.0f);
    if (AudioSystem* sys = AudioSystem::Current())
        for (auto& v : _voices) sys->SetVoicePitch(v.device, _pitch);
}

void AudioSource::SetLoop(bool loop) {
    // Past time is settled under the old flag; otherwise a loop several rounds in would count as
    // finished the moment looping is turned off.
    Advance();
    _loop = loop;
    if (AudioSystem* sys = AudioSystem::Current())
        for (auto& v : _voices)
            if (v.main) sys->SetVoiceLoop(v.device, loop);
}

void AudioSource::Play() {
    if (!_clip || !Playable()) return;
    Advance();
    StopMain();
    Start(_clip, 1.0f, true);
}

void AudioSource::Stop() {
    // Needs only an owner, not an enabled component, and the event is recorded even if nothing was
    // playing.
    if (!gameObject()) return;
    AudioTap::Record({AudioEvent::Stop, _clip ? _clip->name() : std::string(), gameObject()->name(), _volume, _pitch,
                      _loop, Time::unscaledTime, Time::frameCount});
    StopAll();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !Playable()) return;
    Advance();
    Start(std::move(clip), std::max(volumeScale, 0.0f), false);
}

bool AudioSource::isPlaying() const {
    Advance();
    return !_voices.empty();
}

float AudioSource::time() const {
    Advance();
    for (const auto& v : _voices)
        if (v.main) return static_cast<float>(v.position);
    return 0.0f;
}

int AudioSource::voiceCount() const {
    Advance();
    return static_cast<int>(_voices.size());
}

void AudioSource::OnEnable() {
    Advance();
    // A neighbour's Awake may already have started the clip during the same activation.
    const bool mainPlaying = std::any_of(_voices.begin(), _voices.end(), [](const Voice& v) { return v.main; });
    if (_playOnAwake && _clip && !mainPlaying) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() { StopAll(); }

}  // namespace engine
