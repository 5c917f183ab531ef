#pragma once
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "game/architecture/AudioId.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace CodeBase::Infrastructure {

// Music and sound effects for the whole run; lives on a persistent object made at start-up.
// Every clip is loaded once when the object is created, so nothing loads while playing.
class AudioService : public engine::Component {
public:
    // Sources of the template (volume and looping are theirs).
    engine::AudioSource* _musicASource = nullptr;
    engine::AudioSource* _soundASource = nullptr;
    engine::AudioSource* _stepASource = nullptr;

    void Awake() override;

    void PlayMusic(AudioId audioId);
    void PlaySfx(AudioId audioId);
    // A pitch from 0.9 to 1.1 is left on the source for the sounds that follow.
    void PlaySfxAdjusted(AudioId audioId);
    void PlayStepSfx(AudioId audioId);

    const std::map<AudioId, std::shared_ptr<engine::AudioClip>>& soundDictionary() const { return _soundDictionary; }

private:
    std::shared_ptr<engine::AudioClip> Clip(AudioId audioId) const;

    std::map<AudioId, std::shared_ptr<engine::AudioClip>> _soundDictionary;
};

}  // namespace CodeBase::Infrastructure
