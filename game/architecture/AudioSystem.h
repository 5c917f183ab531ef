#pragma once
#include <map>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace CodeBase::Logic {

// The older sound player; a scene may carry it, nothing refers to it.
class AudioSystem : public engine::Component {
public:
    enum class Sound {};

    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* sfxSource = nullptr;
    engine::AudioSource* sfxAdjustedSource = nullptr;

    void Awake() override;
    void PlayMusic(Sound sound);
    void PlaySfx(Sound sound);
    void PlaySfxAdjusted(Sound sound);

private:
    std::shared_ptr<engine::AudioClip> Clip(Sound sound) const;

    std::map<Sound, std::shared_ptr<engine::AudioClip>> soundAudioClipDictionary;
};

}  // namespace CodeBase::Logic
