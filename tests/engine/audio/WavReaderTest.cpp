/*
 * Checks WavReader::Parse on buffers built by wavfixture, then AudioClip::Load on files in a
 * temporary asset root. The parser tests cover the layouts that decode to 16-bit samples and a
 * table of damaged or unsupported inputs that must each fail with a fitting reason. The load tests
 * point Resources at a directory of their own, write files there and reset the root afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "WavFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;
using wavfixture::Build;
using wavfixture::Pcm16;
using wavfixture::Spec;

namespace {
// Tests pass a temporary from Build and read out after it is gone, so out must not refer into
// bytes.
bool Parse(const std::vector<std::uint8_t>& bytes, PcmData& out, std::string& error) {
    return WavReader::Parse(bytes.data(), bytes.size(), out, error);
}
}  // namespace

TEST(WavReader, ReadsSixteenBitMonoAcrossAnOddSizedChunk) {
    Spec s;
    s.rate = 44100;
    s.extraChunkBeforeData = "INFOx";  // five bytes, then a pad byte the reader must skip
    s.pcm = Pcm16({0, 32767, -32768, -1});
    PcmData pcm;
    std::string error;
    ASSERT_TRUE(Parse(Build(s), pcm, error)) << error;
    EXPECT_EQ(pcm.sampleRate, 44100);
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.samples, (std::vector<std::int16_t>{0, 32767, -32768, -1}));
}

TEST(WavReader, WidensUnsignedEightBitStereo) {
    Spec s;
    s.channels = 2;
    s.bits = 8;
    // Two stereo frames. Unsigned 8-bit audio rests at 128, so a sample becomes (v - 128) * 256:
    // 255 gives 32512, 0 gives -32768 and 129 gives 256.
    s.pcm = {128, 255, 0, 129};
    PcmData pcm;
    std::string error;
    ASSERT_TRUE(Parse(Build(s), pcm, error)) << error;
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.samples, (std::vector<std::int16_t>{0, 127 * 256, -128 * 256, 256}));
}

TEST(WavReader, AcceptsExtensibleFormatHoldingPcm) {
    Spec s;
    // The main tag now reads 0xFFFE, and the PCM tag 1 stands in the sub-format, where the reader
    // must look for it.
    s.extensible = true;
    s.pcm = Pcm16({5, 6});
    PcmData pcm;
    std::string error;
    ASSERT_TRUE(Parse(Build(s), pcm, error)) << error;
    EXPECT_EQ(pcm.samples.size(), 2u);
}

TEST(WavReader, RefusesMalformedFilesWithAReason) {
    const auto pcm = Pcm16({1, 2, 3, 4});
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Applies a change to a fresh, valid four-sample Spec, so a refusal can be traced to that
    // change.
    auto with = [&](auto change) {
        Spec s;
        s.pcm = pcm;
        change(s);
        return Build(s);
    };
    auto good = with([](Spec&) {});
    // The header still declares 8 bytes of data, but only 5 follow.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 3);
    // Twenty bytes hold the 12-byte RIFF header and the 8-byte head of the format chunk, but
    // nothing of its body.
    std::vector<std::uint8_t> header(good.begin(), good.begin() + 20);
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';

    // Some cases resize pcm so that the intended check is the one that fails: the 24-bit and
    // six-channel data are whole frames of 3 and 12 bytes. In "half a frame", 6 bytes at 4 per
    // stereo frame make one and a half.
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"not RIFF", notRiff, "not a RIFF/WAVE"},
        {"cut inside the data", cut, "truncated data chunk"},
        {"cut inside the format", header, "truncated format chunk"},
        {"data claims more than follows", with([](Spec& s) { s.declaredDataDelta = 100; }), "truncated data chunk"},
        {"no format chunk", with([](Spec& s) { s.fmtChunk = false; }), "no format chunk"},
        {"no data chunk", with([](Spec& s) { s.dataChunk = false; }), "no data chunk"},
        {"float samples", with([](Spec& s) { s.format = 3; s.bits = 32; }), "unsupported encoding 3"},
        {"float in extensible", with([](Spec& s) { s.extensible = true; s.format = 3; }), "unsupported encoding 3"},
        {"24-bit", with([](Spec& s) { s.bits = 24; s.pcm.resize(6); }), "unsupported sample size 24"},
        {"six channels", with([](Spec& s) { s.channels = 6; s.pcm.resize(12); }), "unsupported channel count 6"},
        {"zero sample rate", with([](Spec& s) { s.rate = 0; }), "implausible sample rate"},
        {"wrong block alignment", with([](Spec& s) { s.blockAlignDelta = 2; }), "inconsistent block alignment"},
        {"empty data", with([](Spec& s) { s.pcm.clear(); }), "empty data chunk"},
        {"half a frame", with([](Spec& s) { s.channels = 2; s.pcm.resize(6); }), "not a whole number of frames"},
    };
    for (const auto& c : cases) {
        PcmData out;
        std::string error;
        EXPECT_FALSE(WavReader::Parse(c.bytes.data(), c.bytes.size(), out, error)) << c.name;
        // Looks for part of the message, so a file refused for some other reason still fails the
        // test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

class AudioClipLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests of this fixture can run side by side without
        // sharing files.
        _root = std::filesystem::temp_directory_path() /
                ("sb-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that never reached TearDown may have left.
        std::filesystem::remove_all(_root);
        Resources::SetRoot(_root);
    }
    void TearDown() override {
        // Reset before the directory is removed, so Resources does not point at a missing one.
        Resources::ResetRoot();
        std::filesystem::remove_all(_root);
    }
    std::filesystem::path _root;
};

TEST_F(AudioClipLoad, ResolvesResourcePathUnderTheRoot) {
    wavfixture::WriteFile(_root / "Audio/Beep.wav", wavfixture::Tone(0.5));
    auto clip = AudioClip::Load("Audio/Beep");
    ASSERT_TRUE(clip);
    // The name loses both folder and extension.
    EXPECT_EQ(clip->name(), "Beep");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    // 0.5 s at 22050 Hz is 11025 samples.
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_TRUE(AudioClip::Load("Audio/Beep.wav"));  // the extension may be given
}

TEST_F(AudioClipLoad, MissingOrBrokenClipsAreNoneAndLogged) {
    auto truncated = wavfixture::Tone(0.5);
    // The file is 44 bytes of header and 22050 of data. Half of it, 11047 bytes, keeps the header
    // whole and cuts into the data.
    truncated.resize(truncated.size() / 2);
    wavfixture::WriteFile(_root / "Audio/Cut.wav", truncated);

    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("Audio/Cut"));
    EXPECT_TRUE(log.ContainsError("truncated data chunk"));
    EXPECT_FALSE(AudioClip::Load("Audio/Nothing"));
    EXPECT_TRUE(log.Contains("Audio clip not found: Audio/Nothing"));
    EXPECT_FALSE(AudioClip::Load("../outside"));  // stays inside the asset root
}
