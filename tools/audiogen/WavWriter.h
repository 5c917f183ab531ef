#pragma once
#include <filesystem>
#include <vector>

namespace audiogen {

// Writes float samples (-1..1) as a 16-bit mono PCM WAV file.
class WavWriter {
public:
    static bool Write(const std::filesystem::path& file, int sampleRate, const std::vector<float>& samples);
};

}  // namespace audiogen
