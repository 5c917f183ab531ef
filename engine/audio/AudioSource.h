#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips: one main clip (Play/Stop, may loop) and any number of one-shots layered on top.
// Playback is tracked on the source's own clock (unscaled time times pitch), so `isPlaying` is
// the same with a device, without one, and in tests. Pitch and volume apply to every voice,
// one-shots already sounding included.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Swapping the clip ends the main clip; one-shots play on.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Starts the main clip from the beginning (restarts it if playing).
    void Play();
    // Ends the main clip and every one-shot.
    void Stop();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    // Position of the main clip in seconds; 0 when it is not playing.
    float time() const;
    // Sounding voices: the main clip and the one-shots.
    int voiceCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position;  // seconds into the clip
        float volumeScale;
        bool main;
        int device;  // the audio system's voice id, 0 if silent
    };

    void Advance() const;
    void Start(std::shared_ptr<AudioClip> clip, float volumeScale, bool main);
    void StopMain();
    void StopAll();
    bool Playable() const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    // Advanced lazily from whatever reads the state, so no per-frame work is needed.
    mutable std::vector<Voice> _voices;
    mutable double _clock = 0.0;
};

}  // namespace engine
