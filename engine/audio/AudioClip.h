#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded sound, shared by every source that plays it. Immutable once made.
class AudioClip {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> data);

    // "Audio/Rifle" -> <Resources::Root()>/Audio/Rifle.wav. Missing or malformed files log and return null.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string name);

    const std::string& name() const { return _name; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    // Sample frames per channel.
    int samples() const { return static_cast<int>(_data.size()) / _channels; }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(_frequency); }
    const std::vector<std::int16_t>& data() const { return _data; }

private:
    std::string _name;
    int _frequency;
    int _channels;
    std::vector<std::int16_t> _data;
};

}  // namespace engine
