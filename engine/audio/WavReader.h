#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Decoded PCM: interleaved signed 16-bit samples whatever the file held.
struct PcmData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// Reads RIFF/WAVE files holding integer PCM (8- or 16-bit, mono or stereo). Anything else, or a
// file cut short, is refused with a reason rather than played as noise.
class WavReader {
public:
    static bool Parse(const std::uint8_t* data, std::size_t size, PcmData& out, std::string& error);
    static bool ReadFile(const std::filesystem::path& file, PcmData& out, std::string& error);
};

}  // namespace engine
