#pragma once
#include <cstdint>
#include <vector>

namespace audiogen {

// Small building blocks for the clips: a seeded noise source, a state-variable filter whose
// cutoff may move every sample, band-limited oscillators and buffer helpers.
class Synth {
public:
    explicit Synth(int sampleRate, std::uint32_t seed = 0x5EED1234u) : _rate(sampleRate), _state(seed) {}

    int rate() const { return _rate; }
    int Samples(double seconds) const { return static_cast<int>(seconds * _rate + 0.5); }
    double Seconds(int sample) const { return static_cast<double>(sample) / _rate; }

    // Uniform white noise in -1..1; the same sequence for the same seed.
    float Noise();

    // Topology-preserving state-variable filter; feed one sample, read low/band/high.
    struct Filter {
        double ic1 = 0.0, ic2 = 0.0;
        double low = 0.0, band = 0.0, high = 0.0;
        void Step(double x, double cutoff, double q, int rate);
    };

    // Band-limited saw and square by adding harmonics below `maxHarmonicHz`.
    static double Saw(double phase, double freq, double maxHarmonicHz);
    static double Square(double phase, double freq, double maxHarmonicHz);

    static double MidiToHz(double note);

    // Adds `src * gain` into `dst` from `start`; with `wrap` the part past the end comes round to
    // the beginning (for loops), otherwise it is dropped.
    static void Mix(std::vector<float>& dst, long start, const std::vector<float>& src, float gain, bool wrap);
    // Scales so that the loudest sample is `peak`.
    static void Normalize(std::vector<float>& buf, float peak);
    // tanh drive, keeping the level of quiet parts roughly unchanged.
    static void SoftClip(std::vector<float>& buf, float drive);
    static void FadeOut(std::vector<float>& buf, int samples);

private:
    int _rate;
    std::uint32_t _state;
};

}  // namespace audiogen
