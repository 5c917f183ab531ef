/*
 * Turns a Spec into the bytes of a WAV file and can write them to disk. The defaults plus some
 * 16-bit samples in pcm describe a well-formed mono file. Build writes the chunks in order and
 * fills in the RIFF size last, once the total is known.
 */
#pragma once
// Builds WAV files byte by byte, so each test can break exactly one thing.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wavfixture {

struct Spec {
    // Format tag: 1 is PCM, 3 is floating point.
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    // Added to the correct block alignment. The byte rate is computed from the result, so those
    // two still agree.
    int blockAlignDelta = 0;
    bool extensible = false;
    bool fmtChunk = true;
    bool dataChunk = true;
    std::string extraChunkBeforeData;  // an odd-sized chunk exercises the pad byte
    std::vector<std::uint8_t> pcm;
    int declaredDataDelta = 0;  // the data chunk claims more (or fewer) bytes than follow
};

// Appends the low bytes of v, least significant first, as RIFF expects: 22050 in 4 bytes becomes
// 22 56 00 00 in hex.
inline void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies four characters and no terminator, hence the trailing space in "fmt ".
inline void Tag(std::vector<std::uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

inline std::vector<std::uint8_t> Build(const Spec& s) {
    std::vector<std::uint8_t> b;
    Tag(b, "RIFF");
    Put(b, 0, 4);  // patched below
    Tag(b, "WAVE");
    if (s.fmtChunk) {
        Tag(b, "fmt ");
        // Size of the body that follows: 16 bytes, or 16 + 2 + 22 = 40 with the extension.
        Put(b, s.extensible ? 40 : 16, 4);
        Put(b, s.extensible ? 0xFFFE : s.format, 2);
        Put(b, s.channels, 2);
        Put(b, s.rate, 4);
        const int align = s.channels * s.bits / 8 + s.blockAlignDelta;
        Put(b, s.rate * align, 4);
        Put(b, static_cast<std::uint32_t>(align), 2);
        Put(b, s.bits, 2);
        if (s.extensible) {
            // The 22 bytes are 2 for valid bits, 4 for the channel mask and 16 for the GUID.
            Put(b, 22, 2);
            Put(b, s.bits, 2);
            Put(b, 0, 4);
            Put(b, s.format, 2);  // sub-format GUID: the tag, then the fixed tail
            const std::uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                           0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            b.insert(b.end(), tail, tail + 14);
        }
    }
    if (!s.extraChunkBeforeData.empty()) {
        Tag(b, "LIST");
        Put(b, static_cast<std::uint32_t>(s.extraChunkBeforeData.size()), 4);
        b.insert(b.end(), s.extraChunkBeforeData.begin(), s.extraChunkBeforeData.end());
        // Chunks start at even offsets, and the pad byte is not part of the declared size: five
        // bytes declare 5 and take up 6.
        if (s.extraChunkBeforeData.size() % 2) b.push_back(0);
    }
    if (s.dataChunk) {
        Tag(b, "data");
        Put(b, static_cast<std::uint32_t>(static_cast<int>(s.pcm.size()) + s.declaredDataDelta), 4);
        b.insert(b.end(), s.pcm.begin(), s.pcm.end());
    }
    // Leaves out the 8 bytes of tag and size. It counts the bytes really written, so
    // declaredDataDelta does not change it.
    const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return b;
}

inline std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> b;
    // The cast keeps the bit pattern: -1 is written as FF FF.
    for (auto s : samples) Put(b, static_cast<std::uint16_t>(s), 2);
    return b;
}

// A mono 16-bit file of `seconds` of a square wave, enough to play.
inline std::vector<std::uint8_t> Tone(double seconds, std::uint32_t rate = 22050) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
    // The sign flips every 25 samples, which is 441 Hz at the default rate.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / 25) % 2 ? 8000 : -8000;
    Spec spec;
    spec.rate = rate;
    spec.pcm = Pcm16(s);
    return Build(spec);
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file can be read once this
    // returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace wavfixture
