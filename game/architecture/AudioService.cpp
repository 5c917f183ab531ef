/*
 * Loads the clips by enum name in Awake, then plays each request on one of three sources, for
 * music, effects or steps. A missing source makes a call do nothing, and a missing clip makes an
 * effect or step silent.
 */
#include "game/architecture/AudioService.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace CodeBase::Infrastructure {

void AudioService::Awake() {
    DontDestroyOnLoad(gameObject());
    // The name table drives the loading, so an AudioId without an entry there has no clip.
    for (const auto& [id, name] : Data::EnumNames<AudioId>::entries)
        _soundDictionary[id] = engine::AudioClip::Load("Audio/" + std::string(name));
    // Must follow the loop, since PlayMusic looks its clip up in the map.
    PlayMusic(AudioId::Level1Music);
}

std::shared_ptr<engine::AudioClip> AudioService::Clip(AudioId audioId) const {
    auto it = _soundDictionary.find(audioId);
    return it == _soundDictionary.end() ? nullptr : it->second;
}

void AudioService::PlayMusic(AudioId audioId) {
    if (!_musicASource) return;
    _musicASource->SetClip(Clip(audioId));
    _musicASource->Play();
}

void AudioService::PlaySfx(AudioId audioId) {
    auto clip = Clip(audioId);
    if (_soundASource && clip) _soundASource->PlayOneShot(clip);
}

void AudioService::PlaySfxAdjusted(AudioId audioId) {
    if (!_soundASource) return;
    _soundASource->SetPitch(engine::Random::Range(0.9f, 1.1f));
    if (auto clip = Clip(audioId)) _soundASource->PlayOneShot(clip);
}

// Steps vary the pitch of their own source, leaving that of the effects alone.
void AudioService::PlayStepSfx(AudioId audioId) {
    if (!_stepASource) return;
    _stepASource->SetPitch(engine::Random::Range(0.9f, 1.1f));
    if (auto clip = Clip(audioId)) _stepASource->PlayOneShot(clip);
}

}  // namespace CodeBase::Infrastructure
