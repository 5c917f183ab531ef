/*
 * Runs one set of play, stop, loop, pitch and one-shot checks against AudioSource under three
 * backends: no AudioSystem at all, a system that opens no device, and a system on an OpenAL
 * device. The fixture builds a Runtime, adds the system the parameter asks for and puts an
 * AudioSource on an object. Tests then step fixed 50 ms frames and compare the source's state, the
 * voice count and the events the tap recorded. The clips are silent, so results are read from
 * state and time, not from sound.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTap.h"
#include "engine/core/Core.h"

using namespace engine;
using audiotest::Silent;

namespace {

// Tests always get OpenAL's silent device, also when run by hand outside ctest.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 0), true);

enum class Backend { NoSystem, Headless, Device };

const char* Name(Backend b) {
    switch (b) {
        case Backend::NoSystem: return "NoSystem";
        case Backend::Headless: return "Headless";
        case Backend::Device: return "Device";
    }
    return "?";
}
// googletest finds this by argument-dependent lookup, so a failure prints the backend's name
// instead of its raw value.
void PrintTo(Backend b, std::ostream* os) { *os << Name(b); }
// Becomes the last part of the test name, which googletest requires to be unique and free of
// spaces and punctuation.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) { return Name(info.param); }

// The same play-state rules must hold whether sound reaches a device or not.
class AudioSourcePlayback : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The comma expression makes the flag true whatever setenv returns; what counts is that
        // setenv ran during static initialisation, before a test opens a device.
        ASSERT_TRUE(kNullDriver);
        if (GetParam() != Backend::NoSystem) {
            AudioSystem::Options options;
            options.useDevice = GetParam() == Backend::Device;
            _sys = _rt->AddSystem(std::make_unique<AudioSystem>(options));
            // Without this check, a Device run whose device failed to open would quietly repeat
            // the Headless run.
            ASSERT_EQ(_sys->hasDevice(), GetParam() == Backend::Device);
        }
        _object = GameObject::Create("Speaker");
        _source = _object->AddComponent<AudioSource>();
    }

    // Seconds of frames of 50 ms.
    void Run(double seconds) { _rt->RunFrames(static_cast<int>(std::lround(seconds / 0.05)), 0.05f); }
    // Voices on the device, when there is one; otherwise what the source itself counts.
    int DeviceVoices() const { return _sys && _sys->hasDevice() ? _sys->voiceCount() : _source->voiceCount(); }

    // Members are destroyed in reverse order, so the Runtime outlives the tap.
    std::unique_ptr<Runtime> _rt = std::make_unique<Runtime>();  // before the tap, which listens to it
    // Owned by the Runtime. Stays null in NoSystem runs, so tests check it before use.
    AudioSystem* _sys = nullptr;
    GameObject* _object = nullptr;
    AudioSource* _source = nullptr;
    AudioTap _tap;
};

TEST_P(AudioSourcePlayback, TapRecordsPlaysOneShotsAndStops) {
    auto music = Silent("Music", 2.0);
    auto shot = Silent("Shot", 0.3);
    _source->SetClip(music);
    _source->SetVolume(0.5f);
    _source->SetPitch(1.2f);
    _source->SetLoop(true);
    // One frame goes by first, so the stamps checked below (frame 1, 0.05 s) differ from the
    // starting values.
    _rt->Frame(0.05f);
    _source->Play();
    _source->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(DeviceVoices(), 2);
    _source->Stop();
    EXPECT_EQ(DeviceVoices(), 0);

    const auto& e = _tap.Entries();
    // Stop ends two voices but is recorded once. This must be an ASSERT, because the lines below
    // index the entries.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].event, AudioEvent::Play);
    EXPECT_EQ(e[0].clip, "Music");
    EXPECT_EQ(e[0].source, "Speaker");
    EXPECT_FLOAT_EQ(e[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(e[0].pitch, 1.2f);
    EXPECT_TRUE(e[0].loop);
    EXPECT_FALSE(e[0].oneShot());
    EXPECT_EQ(e[0].frame, 1);
    EXPECT_NEAR(e[0].time, 0.05, 1e-6);

    EXPECT_TRUE(e[1].oneShot());
    EXPECT_EQ(e[1].clip, "Shot");
    EXPECT_FLOAT_EQ(e[1].volume, 0.25f);  // the source's volume times the one-shot's scale
    EXPECT_FLOAT_EQ(e[1].pitch, 1.2f);
    EXPECT_FALSE(e[1].loop);

    EXPECT_EQ(e[2].event, AudioEvent::Stop);
    EXPECT_EQ(_tap.Count("Music"), 1);
    EXPECT_EQ(_tap.Count("Shot"), 1);
}

// A 0.5 s clip lasts 0.5 s at pitch 1, 0.25 s at pitch 2 and 1 s at pitch 0.5. Each case looks one
// frame before that end and one frame after it.
TEST_P(AudioSourcePlayback, PlayingLastsTheClipLengthOverThePitch) {
    struct Case {
        float pitch;
        double stillPlaying, finished;  // seconds after Play
    };
    const Case cases[] = {{1.0f, 0.45, 0.55}, {2.0f, 0.2, 0.3}, {0.5f, 0.95, 1.05}};
    _source->SetClip(Silent("Half", 0.5));
    for (const auto& c : cases) {
        _source->SetPitch(c.pitch);
        // The cases share one source, so each Play must start again from zero after the previous
        // run has finished.
        _source->Play();
        Run(c.stillPlaying);
        EXPECT_TRUE(_source->isPlaying()) << "pitch " << c.pitch;
        // The difference of 0.1 s is not exact in binary; Run rounds to the nearest frame and gets
        // 2, where truncating could give 1.
        Run(c.finished - c.stillPlaying);
        EXPECT_FALSE(_source->isPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(DeviceVoices(), 0) << "a finished voice is given back";
    }
}

TEST_P(AudioSourcePlayback, PitchChangedMidwayCountsFromThen) {
    _source->SetClip(Silent("Second", 1.0));
    _source->Play();
    Run(0.5);
    _source->SetPitch(0.5f);  // the other half of the clip now takes a second
    Run(0.9);
    EXPECT_TRUE(_source->isPlaying());
    // 0.5 s at pitch 1 plus 0.9 s at pitch 0.5 gives 0.5 + 0.45 = 0.95. Applying the new pitch to
    // the whole 1.4 s would give 0.7.
    EXPECT_NEAR(_source->time(), 0.95, 0.01);
    Run(0.2);
    EXPECT_FALSE(_source->isPlaying());
}

TEST_P(AudioSourcePlayback, LoopWrapsUntilTurnedOff) {
    _source->SetClip(Silent("Half", 0.5));
    _source->SetLoop(true);
    _source->Play();
    Run(1.2);
    EXPECT_TRUE(_source->isPlaying());
    // 1.2 s is two full passes of 0.5 s and 0.2 s of the third.
    EXPECT_NEAR(_source->time(), 0.2, 0.01);
    _source->SetLoop(false);  // the current pass is the last
    // From 0.2 s, five frames reach 0.45 s, still inside the pass; the two after them go beyond
    // its end at 0.5 s.
    Run(0.25);
    EXPECT_TRUE(_source->isPlaying());
    Run(0.1);
    EXPECT_FALSE(_source->isPlaying());
}

TEST_P(AudioSourcePlayback, OneShotsLayerOverTheMainClip) {
    auto shot = Silent("Shot", 0.3);
    _source->SetClip(Silent("Music", 2.0));
    _source->Play();
    _source->PlayOneShot(shot);
    _source->PlayOneShot(shot);
    EXPECT_EQ(_source->voiceCount(), 3);
    EXPECT_EQ(DeviceVoices(), 3);
    // Longer than both 0.3 s shots but shorter than the music, so the main clip is the one voice
    // left for Play to replace.
    Run(0.5);
    _source->Play();  // restarts the main clip, leaves nothing else behind
    EXPECT_EQ(_source->voiceCount(), 1);
    EXPECT_FLOAT_EQ(_source->time(), 0.0f);

    // A one-shot alone keeps the source playing; pitch reaches it too.
    _source->Stop();
    _source->SetPitch(2.0f);
    _source->PlayOneShot(shot);
    EXPECT_TRUE(_source->isPlaying());
    // At pitch 2 the 0.3 s shot lasts 0.15 s. At pitch 1 it would still be playing here.
    Run(0.2);
    EXPECT_FALSE(_source->isPlaying());
}

TEST_P(AudioSourcePlayback, NewClipEndsTheMainClipOnly) {
    _source->SetClip(Silent("Old", 2.0));
    _source->Play();
    _source->PlayOneShot(Silent("Shot", 0.3));
    _source->SetClip(Silent("New", 2.0));
    // The voice left is the shot: the old clip has ended and the new one waits for Play.
    EXPECT_EQ(_source->voiceCount(), 1);
    EXPECT_EQ(DeviceVoices(), 1);
    _source->Play();
    EXPECT_EQ(_tap.Entries().back().clip, "New");
}

TEST_P(AudioSourcePlayback, NothingPlaysWithoutAClipOrWhileDisabled) {
    _source->Play();
    _source->PlayOneShot(nullptr);
    EXPECT_FALSE(_source->isPlaying());

    _source->SetClip(Silent("Clip", 1.0));
    _source->SetEnabled(false);
    _source->Play();
    _source->PlayOneShot(Silent("Shot", 0.3));
    EXPECT_FALSE(_source->isPlaying());
    // None of the four refused calls may be recorded either, or the tap would report sounds that
    // never started.
    EXPECT_TRUE(_tap.Entries().empty());
}

TEST_P(AudioSourcePlayback, PlayOnAwakeStartsWithTheObjectAndDeactivationStops) {
    GameObject* g = GameObject::Create("Radio");
    // Kept inactive during setup, so the clip is in place before the activation that starts it.
    g->SetActive(false);
    auto* radio = g->AddComponent<AudioSource>();
    radio->SetClip(Silent("Song", 2.0));
    EXPECT_TRUE(radio->playOnAwake());
    g->SetActive(true);
    EXPECT_TRUE(radio->isPlaying());
    ASSERT_EQ(_tap.Entries().size(), 1u);
    EXPECT_EQ(_tap.Entries()[0].source, "Radio");

    g->SetActive(false);
    EXPECT_FALSE(radio->isPlaying());
    // Asks the system directly, since DeviceVoices may count _source, which is not the radio.
    if (_sys) {
        EXPECT_EQ(_sys->voiceCount(), 0);
    }

    radio->SetPlayOnAwake(false);
    g->SetActive(true);
    EXPECT_FALSE(radio->isPlaying());
}

// Something on the object that wakes first (a sound service) starts the clip itself.
struct StartsMusicOnAwake : Component {
    // Must be set before the object is activated, as Awake uses it unchecked.
    AudioSource* source = nullptr;
    void Awake() override {
        source->SetClip(Silent("Music", 2.0));
        source->Play();
    }
};

TEST_P(AudioSourcePlayback, PlayOnAwakeDoesNotRestartAClipStartedInTheSameActivation) {
    GameObject* g = GameObject::Create("Service");
    g->SetActive(false);
    // The starter is added before the source so that it wakes first.
    auto* starter = g->AddComponent<StartsMusicOnAwake>();
    starter->source = g->AddComponent<AudioSource>();
    g->SetActive(true);
    EXPECT_TRUE(starter->source->isPlaying());
    // A restart would be recorded as a second play of Music and make this 2.
    EXPECT_EQ(_tap.Count("Music"), 1);
}

TEST_P(AudioSourcePlayback, DestroyedSourceLeavesNoVoiceBehind) {
    _source->SetClip(Silent("Music", 5.0));
    _source->SetLoop(true);
    _source->Play();
    _source->PlayOneShot(Silent("Shot", 1.0));
    Object::Destroy(_object);
    // The clip loops and the shot lasts 1 s, so on a device only the destruction can bring the
    // count to 0 after one 50 ms frame.
    _rt->Frame(0.05f);
    if (_sys) {
        EXPECT_EQ(_sys->voiceCount(), 0);
    }
}

// Each TEST_P above runs once per value, under names such as
// Backends/AudioSourcePlayback.LoopWrapsUntilTurnedOff/Headless.
INSTANTIATE_TEST_SUITE_P(Backends, AudioSourcePlayback,
                         ::testing::Values(Backend::NoSystem, Backend::Headless, Backend::Device), BackendName);

}  // namespace
