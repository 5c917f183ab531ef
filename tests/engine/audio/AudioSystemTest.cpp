/*
 * Tests AudioSystem at three depths. Without a device, voices are refused while game code still
 * sees clips play out. On an opened device, voice ids, repeated stops and the voice limit are
 * checked. Through a loopback device, the mix is rendered into memory, and the AudioMix fixture
 * turns each stretch into a loudness and a frequency that tests compare. A last test covers which
 * AudioListener is current.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTap.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

// Runs during static initialisation, so the driver is chosen before a test opens a device.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 0), true);

// rfind from position 0 can match only at the very start, so "Audio:" further inside a message
// does not count.
int AudioLines(const LogCapture& log) {
    int n = 0;
    for (const auto& e : log.Entries())
        if (e.text.rfind("Audio:", 0) == 0) ++n;
    return n;
}

TEST(AudioSystem, WithoutADeviceLogsOnceThenPlaysSilently) {
    struct Case {
        const char* name;
        AudioSystem::Options options;
        const char* line;
    };
    AudioSystem::Options missing;
    missing.deviceName = "no such device";
    AudioSystem::Options headless;
    headless.useDevice = false;
    const Case cases[] = {
        {"device fails to open", missing, "Audio: no output device could be opened, sound is off"},
        {"headless asks for none", headless, "Audio: no device requested, sound is off"},
    };
    for (const auto& c : cases) {
        // Built before the Runtime, so it also catches lines logged while the system is being
        // added.
        LogCapture log;
        Runtime rt;
        AudioTap tap;
        auto* sys = rt.AddSystem(std::make_unique<AudioSystem>(c.options));
        EXPECT_FALSE(sys->hasDevice()) << c.name;
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(audiotest::Silent("Clip", 0.5));
        source->Play();
        source->PlayOneShot(audiotest::Silent("Shot", 0.2));
        // Id 0 means that no voice was started.
        EXPECT_EQ(sys->StartVoice(source->clip(), 1.0f, 1.0f, false), 0) << c.name;
        EXPECT_EQ(sys->voiceCount(), 0) << c.name;
        // Game logic still sees the clip play out.
        EXPECT_TRUE(source->isPlaying()) << c.name;
        // Twelve frames make 0.6 s, past the end of both the 0.5 s clip and the 0.2 s shot.
        rt.RunFrames(12, 0.05f);
        EXPECT_FALSE(source->isPlaying()) << c.name;
        EXPECT_EQ(tap.Count("Clip"), 1) << c.name;
        EXPECT_EQ(tap.Count("Shot"), 1) << c.name;
        // Adding the system, two plays and a direct StartVoice must together log one line, not one
        // for each sound.
        EXPECT_EQ(AudioLines(log), 1) << c.name;
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
        EXPECT_EQ(log.ErrorCount(), 0) << c.name;
    }
}

TEST(AudioSystem, NullDriverGivesASilentWorkingDevice) {
    ASSERT_TRUE(kNullDriver);
    Runtime rt;
    auto* sys = rt.AddSystem(std::make_unique<AudioSystem>());
    ASSERT_TRUE(sys->hasDevice());
    auto clip = audiotest::Silent("Clip", 1.0);
    int a = sys->StartVoice(clip, 1.0f, 1.0f, false);
    int b = sys->StartVoice(clip, 1.0f, 1.0f, true);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(sys->VoiceSounding(b));
    sys->StopVoice(a);
    sys->StopVoice(a);  // twice, or stale: ignored
    // Only b is left. If the second stop had hit another voice, this would be 0.
    EXPECT_EQ(sys->voiceCount(), 1);
}

TEST(AudioSystem, OldestVoiceGivesWayWhenAllAreBusy) {
    Runtime rt;
    AudioSystem::Options options;
    options.maxVoices = 2;
    auto* sys = rt.AddSystem(std::make_unique<AudioSystem>(options));
    ASSERT_TRUE(sys->hasDevice());
    auto clip = audiotest::Silent("Clip", 1.0);
    int first = sys->StartVoice(clip, 1.0f, 1.0f, false);
    sys->StartVoice(clip, 1.0f, 1.0f, false);
    int third = sys->StartVoice(clip, 1.0f, 1.0f, false);
    EXPECT_NE(third, 0);
    EXPECT_EQ(sys->voiceCount(), 2);
    // An id belongs to its own voice: the first must read as ended while the third sounds.
    EXPECT_FALSE(sys->VoiceSounding(first));
    EXPECT_TRUE(sys->VoiceSounding(third));
}

// Mixes through a loopback device so the test hears exactly what the device would play.
class AudioMix : public ::testing::Test {
protected:
    // Shared by the mix and the test clips. At this rate 441 Hz has exactly 50 samples per cycle.
    static constexpr int kRate = 22050;

    void SetUp() override {
        AudioSystem::Options options;
        options.loopbackRate = kRate;
        _sys = _rt.AddSystem(std::make_unique<AudioSystem>(options));
        ASSERT_TRUE(_sys->hasDevice());
        _source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        _source->SetClip(audiotest::Sine("Sine", 441.0, 2.0, kRate));
    }

    // rms is a fraction of full scale, where 1.0 stands for 32768. hz is counted from sign
    // changes, so it means something only while a single tone plays.
    struct Heard {
        double rms;
        double hz;
    };
    // Renders a tenth of a second, after a short lead-in that lets gain and pitch changes settle.
    Heard Listen() {
        _rt.Frame(0.0f);  // the listener's volume is applied in the frame
        // The mix is interleaved stereo, so each buffer holds two values per frame: 2048 for 1024
        // frames, 4410 for 2205.
        std::vector<std::int16_t> lead(2 * 1024), mix(2 * kRate / 10);
        _sys->RenderMix(lead.data(), 1024);
        _sys->RenderMix(mix.data(), kRate / 10);
        double sum = 0.0;
        int crossings = 0;
        // Steps by two to read just the first channel. The crossing test starts at the second
        // frame, as the first has no predecessor.
        for (std::size_t i = 0; i < mix.size(); i += 2) {
            sum += double(mix[i]) * mix[i];
            if (i >= 2 && (mix[i - 2] < 0) != (mix[i] < 0)) ++crossings;
        }
        const double frames = mix.size() / 2.0;
        // Two crossings make one cycle. At 441 Hz a tenth of a second has about 88 crossings, and
        // 88 / 2 / 0.1 = 440. One crossing more or less shifts the result by 5 Hz, well within the
        // tolerances below.
        return {std::sqrt(sum / frames) / 32768.0, crossings / 2.0 / (frames / kRate)};
    }

    Runtime _rt;
    AudioSystem* _sys = nullptr;
    AudioSource* _source = nullptr;
};

TEST_F(AudioMix, PlaysTheClipAtItsPitchAndVolume) {
    EXPECT_LT(Listen().rms, 0.001) << "nothing plays before Play";
    _source->Play();
    Heard normal = Listen();
    EXPECT_GT(normal.rms, 0.05);
    EXPECT_NEAR(normal.hz, 441.0, 20.0);

    _source->SetPitch(2.0f);
    EXPECT_NEAR(Listen().hz, 882.0, 40.0);

    _source->SetVolume(0.25f);
    // Comparing with the first measurement cancels the clip's own level.
    EXPECT_NEAR(Listen().rms / normal.rms, 0.25, 0.05);

    AudioListener::SetVolume(0.5f);
    // Source and listener volume multiply: 0.25 * 0.5 = 0.125.
    EXPECT_NEAR(Listen().rms / normal.rms, 0.125, 0.03);
    // The volume is set by a static call rather than on this fixture's objects, so it is put back.
    // The silence below must then come from Stop.
    AudioListener::SetVolume(1.0f);

    _source->Stop();
    EXPECT_LT(Listen().rms, 0.001);
}

TEST_F(AudioMix, OneShotSoundsOverTheMainClipAndStopSilencesBoth) {
    // Another pitch than the main clip, so the two add up in power whatever their phase.
    auto octave = audiotest::Sine("Octave", 882.0, 2.0, kRate);
    _source->PlayOneShot(octave, 0.5f);
    const double oneShot = Listen().rms;
    // Ends the one-shot, so that the main clip is measured alone.
    _source->Stop();
    _source->Play();
    const double main = Listen().rms;
    EXPECT_NEAR(oneShot / main, 0.5, 0.05);
    _source->PlayOneShot(octave, 0.5f);
    // Tones of different frequency add in power: with the main clip at 1 and the shot at 0.5, the
    // sum is sqrt(1.25), about 1.12, and not 1.5.
    EXPECT_NEAR(Listen().rms, std::sqrt(oneShot * oneShot + main * main), 0.1 * main);
    _source->Stop();
    EXPECT_LT(Listen().rms, 0.001);
}

TEST(AudioListener, TheLastEnabledOneHears) {
    Runtime rt;
    auto* camera = GameObject::Create("Camera")->AddComponent<AudioListener>();
    auto* other = GameObject::Create("Other")->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::current(), other);
    // Disabling the current listener hands over to the earlier one, which is still enabled.
    other->SetEnabled(false);
    EXPECT_EQ(AudioListener::current(), camera);
    Object::Destroy(camera->gameObject());
    // The destroyed camera must be gone after this frame, and the disabled listener must not take
    // its place.
    rt.Frame(0.0f);
    EXPECT_EQ(AudioListener::current(), nullptr);
}

}  // namespace
