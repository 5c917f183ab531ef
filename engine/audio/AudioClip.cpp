/*
 * Turns WAV files into clips. Load maps a resource path to a file and hands it to LoadFile, which
 * decodes it and passes the samples to the constructor; failed lookups and decodes return null,
 * while the constructor throws.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> data)
    : _name(std::move(name)), _frequency(frequency), _channels(channels), _data(std::move(data)) {
    // The channel test comes before the modulo, so zero channels never divides. A stereo clip with
    // 5 values is refused, since its last frame would be half full.
    if (_frequency <= 0 || (_channels != 1 && _channels != 2) || _data.size() % _channels != 0)
        throw std::invalid_argument("AudioClip: bad format for " + _name);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    std::string relative = resourcePath;
    // The match is case-sensitive: "Rifle.WAV" becomes "Rifle.WAV.wav".
    if (std::filesystem::path(relative).extension() != ".wav") relative += ".wav";
    auto resolved = Resources::Resolve(relative);
    if (!resolved) return nullptr;  // Resolve has said why
    const std::filesystem::path& file = *resolved;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("Audio clip not found: " + resourcePath);
        return nullptr;
    }
    return LoadFile(file, std::filesystem::path(resourcePath).stem().string());
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string name) {
    PcmData pcm;
    std::string error;
    if (!WavReader::ReadFile(file, pcm, error)) {
        Log::Error("Audio clip " + file.string() + " rejected: " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), pcm.sampleRate, pcm.channels, std::move(pcm.samples));
}

}  // namespace engine
