#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// The build writes the clips into the asset folder; these check they are there and sound like
// their names: shots that bang and die away, a stinger that falls, one that climbs, a loop that loops.
class GeneratedClips : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(SB_ASSET_DIR); }
    void TearDown() override { Resources::ResetRoot(); }

    struct Sound {
        std::vector<double> s;
        int rate;
        double Seconds() const { return double(s.size()) / rate; }
        int At(double seconds) const { return std::clamp(int(seconds * rate), 0, int(s.size())); }
    };
    static Sound Get(const std::string& name) {
        auto clip = AudioClip::Load("Audio/" + name);
        if (!clip) return {{}, 1};
        Sound out{{}, clip->frequency()};
        for (auto v : clip->data()) out.s.push_back(v / 32768.0);
        return out;
    }
    static double Rms(const Sound& x, double from, double to) {
        int a = x.At(from), b = x.At(to);
        double sum = 0.0;
        for (int i = a; i < b; ++i) sum += x.s[i] * x.s[i];
        return b > a ? std::sqrt(sum / (b - a)) : 0.0;
    }
    // Share of the energy that a one-pole low-pass at `hz` lets through.
    static double LowShare(const Sound& x, double hz, double from, double to) {
        const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * hz / x.rate);
        double y = 0.0, low = 0.0, all = 0.0;
        for (int i = x.At(from); i < x.At(to); ++i) {
            y += a * (x.s[i] - y);
            low += y * y;
            all += x.s[i] * x.s[i];
        }
        return all > 0.0 ? low / all : 0.0;
    }
    // Strongest frequency in a window, by Goertzel over a Hann window in 2 Hz steps.
    static double DominantHz(const Sound& x, double from, double to, double loHz = 60.0, double hiHz = 3000.0) {
        const int a = x.At(from), n = x.At(to) - a;
        double best = 0.0, bestHz = 0.0;
        for (double hz = loHz; hz <= hiHz; hz += 2.0) {
            const double w = 2.0 * std::cos(2.0 * std::numbers::pi * hz / x.rate);
            double s1 = 0.0, s2 = 0.0;
            for (int i = 0; i < n; ++i) {
                const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (n - 1));
                const double s0 = x.s[a + i] * hann + w * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            const double power = s1 * s1 + s2 * s2 - w * s1 * s2;
            if (power > best) best = power, bestHz = hz;
        }
        return bestHz;
    }
    // Time the 10 ms loudness takes to fall 40 dB below its peak.
    static double DecayTime(const Sound& x) {
        double peak = 0.0, peakAt = 0.0;
        for (double t = 0.0; t < x.Seconds(); t += 0.005)
            if (double r = Rms(x, t, t + 0.01); r > peak) peak = r, peakAt = t;
        for (double t = peakAt; t < x.Seconds(); t += 0.005)
            if (Rms(x, t, t + 0.01) < peak * 0.01) return t;
        return x.Seconds();
    }
    // Separate bangs: 5 ms loudness rising past a quarter of the peak after falling away, 60 ms apart.
    static int Onsets(const Sound& x) {
        double peak = 0.0;
        for (double t = 0.0; t < x.Seconds(); t += 0.005) peak = std::max(peak, Rms(x, t, t + 0.005));
        int count = 0;
        double last = -1.0;
        bool below = true;
        for (double t = 0.0; t < x.Seconds(); t += 0.005) {
            const double r = Rms(x, t, t + 0.005);
            if (below && r > peak * 0.25 && t - last > 0.06) ++count, last = t;
            below = r < peak * 0.08;
        }
        return count;
    }
};

TEST_F(GeneratedClips, AllNineExistWithPlausibleLengthsAndLevels) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"Pistol", 0.2, 0.6},         {"Rifle", 0.3, 0.9},          {"AK47", 0.4, 1.2},
        {"ReloadWeapon", 0.4, 1.2},   {"Step", 0.1, 0.4},           {"Shop_UIButtons", 0.05, 0.25},
        {"LoseScreenOpen", 1.0, 4.0}, {"WinScreenOpen", 1.0, 4.0},  {"Level1Music", 8.0, 16.5},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::Load(std::string("Audio/") + c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), 1) << c.name;
        EXPECT_TRUE(clip->frequency() == 44100 || clip->frequency() == 22050) << c.name;
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        Sound x = Get(c.name);
        double peak = 0.0;
        for (double v : x.s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3) << c.name << " is too quiet";
        EXPECT_LT(peak, 0.99) << c.name << " clips";
        if (std::string(c.name) != "Level1Music") {
            // Effects start and end at rest, so they never click.
            EXPECT_LT(std::fabs(x.s.front()), 0.01) << c.name;
            EXPECT_LT(std::fabs(x.s.back()), 0.01) << c.name;
        }
    }
}

TEST_F(GeneratedClips, ShotsBangAndDieAwayTheRifleSharpestTheAKHeaviest) {
    Sound pistol = Get("Pistol"), rifle = Get("Rifle"), ak = Get("AK47");
    for (const Sound* x : {&pistol, &rifle, &ak}) {
        ASSERT_FALSE(x->s.empty());
        EXPECT_GT(Rms(*x, 0.0, 0.05), 50.0 * Rms(*x, x->Seconds() * 0.8, x->Seconds()));
    }
    EXPECT_LT(DecayTime(pistol), DecayTime(rifle));
    EXPECT_LT(DecayTime(rifle), DecayTime(ak));
    // Heavier: more of the energy in the low thump.
    EXPECT_GT(LowShare(ak, 150.0, 0.0, ak.Seconds()), LowShare(rifle, 150.0, 0.0, rifle.Seconds()) + 0.1);
    EXPECT_GT(LowShare(ak, 150.0, 0.0, ak.Seconds()), LowShare(pistol, 150.0, 0.0, pistol.Seconds()) + 0.1);
    // Sharper: more of the first 30 ms above 4 kHz.
    auto crack = [&](const Sound& x) { return 1.0 - LowShare(x, 4000.0, 0.0, 0.03); };
    EXPECT_GT(crack(rifle), crack(pistol));
    EXPECT_GT(crack(rifle), crack(ak));
}

TEST_F(GeneratedClips, ReloadClicksFootstepThudsButtonBlips) {
    EXPECT_GE(Onsets(Get("ReloadWeapon")), 3);
    Sound step = Get("Step");
    EXPECT_GT(LowShare(step, 500.0, 0.0, step.Seconds()), 0.8);
    EXPECT_LT(DecayTime(step), 0.25);
    Sound blip = Get("Shop_UIButtons");
    const double hz = DominantHz(blip, 0.0, blip.Seconds(), 200.0, 4000.0);
    EXPECT_GT(hz, 800.0);
    EXPECT_LT(hz, 2000.0);
}

TEST_F(GeneratedClips, LoseFallsInMinorAndWinClimbsInMajor) {
    Sound lose = Get("LoseScreenOpen");
    double falling[3];
    for (int k = 0; k < 3; ++k) falling[k] = DominantHz(lose, 0.28 * k + 0.02, 0.28 * k + 0.26);
    EXPECT_GT(falling[0], falling[1]);
    EXPECT_GT(falling[1], falling[2]);
    EXPECT_NEAR(falling[1] / falling[2], 1.189, 0.03) << "a minor third";
    EXPECT_LT(DominantHz(lose, 1.0, 1.6, 40.0), falling[2]) << "it ends low";

    Sound win = Get("WinScreenOpen");
    double rising[4];
    for (int k = 0; k < 4; ++k) rising[k] = DominantHz(win, 0.11 * k + 0.005, 0.11 * k + 0.105, 200.0);
    for (int k = 1; k < 4; ++k) EXPECT_GT(rising[k], rising[k - 1]) << k;
    EXPECT_NEAR(rising[1] / rising[0], 1.26, 0.03) << "a major third";
    EXPECT_NEAR(rising[3] / rising[0], 2.0, 0.03) << "up to the octave";
}

TEST_F(GeneratedClips, MusicLoopsWithoutASeam) {
    const auto file = std::filesystem::path(SB_ASSET_DIR) / "Audio/Level1Music.wav";
    EXPECT_LT(std::filesystem::file_size(file), 1500u * 1024u);
    Sound music = Get("Level1Music");
    ASSERT_FALSE(music.s.empty());
    double largestStep = 0.0;
    for (std::size_t i = 1; i < music.s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(music.s[i] - music.s[i - 1]));
    // Going round, the last sample runs into the first like any two neighbours inside.
    EXPECT_LE(std::fabs(music.s.front() - music.s.back()), largestStep);
    // No fade at either end: the loop would pump.
    const double overall = Rms(music, 0.0, music.Seconds());
    EXPECT_GT(Rms(music, music.Seconds() - 0.25, music.Seconds()), 0.3 * overall);
    EXPECT_GT(Rms(music, 0.0, 0.25), 0.3 * overall);
    // Whole bars at 120 bpm, so the beat carries on across the loop point.
    EXPECT_NEAR(std::fmod(music.Seconds(), 2.0), 0.0, 1e-6);
}

}  // namespace
