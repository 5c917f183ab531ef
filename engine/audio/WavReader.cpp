/*
 * Turns the bytes of a WAV file into interleaved signed 16-bit samples. ReadFile loads the whole
 * file into memory and hands it to Parse, which walks the chunks, remembers the format fields and
 * where the sample bytes lie, and converts only after every check has passed. On failure both
 * return false with a reason in the error string and leave the output untouched.
 */
#include "engine/audio/WavReader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool WavReader::Parse(const std::uint8_t* data, std::size_t size, PcmData& out, std::string& error) {
    if (size < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }

    bool haveFormat = false;
    std::uint16_t channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmSize = 0;

    std::size_t pos = 12;
    // A chunk header takes 8 bytes, a tag and a little-endian size, so the loop runs only while a
    // full header fits; a shorter tail is ignored. Unknown chunks are skipped by their size.
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        std::size_t chunkSize = U32(chunk + 4);
        std::size_t body = pos + 8;
        if (Tag(chunk, "fmt ")) {
            // The fields read below end at byte 16 of the body, so a shorter chunk must be refused
            // before they are touched.
            if (chunkSize < 16 || body + chunkSize > size) {
                error = "truncated format chunk";
                return false;
            }
            const std::uint8_t* f = data + body;
            std::uint16_t format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID starts with the plain format tag.
                if (chunkSize < 40) {
                    error = "truncated extensible format chunk";
                    return false;
                }
                format = U16(f + 24);
            }
            if (format != kFormatPcm) {
                error = "unsupported encoding " + std::to_string(format) + " (only integer PCM)";
                return false;
            }
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (body + chunkSize > size) {
                error = "truncated data chunk (" + std::to_string(chunkSize) + " bytes declared, " +
                        std::to_string(size - body) + " present)";
                return false;
            }
            // Only the position is kept, because the format chunk may still follow; a later data
            // chunk replaces an earlier one.
            pcm = data + body;
            pcmSize = chunkSize;
        }
        // Chunks are word aligned: an odd size is followed by a pad byte.
        pos = body + chunkSize + (chunkSize & 1);
    }

    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    if (bits != 8 && bits != 16) {
        error = "unsupported sample size " + std::to_string(bits) + " bits";
        return false;
    }
    if (rate < 1000 || rate > 384000) {
        error = "implausible sample rate " + std::to_string(rate);
        return false;
    }
    // One frame holds a sample for every channel: 16-bit stereo gives 2 * 16 / 8 = 4 bytes. With
    // the channel and bit checks above, this also guarantees a nonzero divisor for the modulo
    // below.
    if (blockAlign != channels * bits / 8) {
        error = "inconsistent block alignment";
        return false;
    }
    if (!pcm) {
        error = "no data chunk";
        return false;
    }
    if (pcmSize == 0 || pcmSize % blockAlign != 0) {
        error = pcmSize == 0 ? "empty data chunk" : "data chunk is not a whole number of frames";
        return false;
    }

    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    // Counts samples over all channels, not frames: 8 bytes of 16-bit stereo make 4 samples, or 2
    // frames.
    std::size_t count = pcmSize / (bits / 8);
    out.samples.resize(count);
    // Both branches fill the 16-bit range: an 8-bit 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    if (bits == 16) {
        for (std::size_t i = 0; i < count; ++i) out.samples[i] = static_cast<std::int16_t>(U16(pcm + 2 * i));
    } else {
        // 8-bit WAV is unsigned around 128.
        for (std::size_t i = 0; i < count; ++i) out.samples[i] = static_cast<std::int16_t>((int(pcm[i]) - 128) * 256);
    }
    return true;
}

bool WavReader::ReadFile(const std::filesystem::path& file, PcmData& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes.data(), bytes.size(), out, error);
}

}  // namespace engine
