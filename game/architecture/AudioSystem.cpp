/*
 * Sends music, plain effects and pitch-varied effects to separate sources, any of which may be
 * null, in which case the call does nothing.
 */
#include "game/architecture/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"

namespace CodeBase::Logic {

// Sound has no members, so the map stays empty and every play finds no clip.
void AudioSystem::Awake() { soundAudioClipDictionary.clear(); }

std::shared_ptr<engine::AudioClip> AudioSystem::Clip(Sound sound) const {
    auto it = soundAudioClipDictionary.find(sound);
    // Looking up with find keeps the method const and adds no empty entry for an unknown sound.
    return it == soundAudioClipDictionary.end() ? nullptr : it->second;
}

void AudioSystem::PlayMusic(Sound sound) {
    if (!musicSource) return;
    musicSource->Stop();
    musicSource->SetClip(Clip(sound));
    musicSource->Play();
}

void AudioSystem::PlaySfx(Sound sound) {
    if (auto clip = Clip(sound); clip && sfxSource) sfxSource->PlayOneShot(clip);
}

void AudioSystem::PlaySfxAdjusted(Sound sound) {
    if (!sfxAdjustedSource) return;
    // The changed pitch stays on this source, so PlaySfx is not affected.
    sfxAdjustedSource->SetPitch(engine::Random::Range(0.85f, 1.15f));
    if (auto clip = Clip(sound)) sfxAdjustedSource->PlayOneShot(clip);
}

}  // namespace CodeBase::Logic
