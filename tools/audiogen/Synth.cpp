/*
 * Generates and shapes samples for the clip code. Noise and each Filter carry state from one call
 * to the next, so samples must be fed in time order and every independent signal needs its own
 * Filter. The oscillators keep no state: the caller advances the phase. The buffer helpers change
 * their target in place.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiogen {

float Synth::Noise() {
    // xorshift32: tiny, and the same on every platform.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Maps the 32-bit state onto -1 to 1. A state of zero would never change, so the seed must be
    // nonzero.
    return static_cast<float>(_state) / 2147483648.0f - 1.0f;
}

void Synth::Filter::Step(double x, double cutoff, double q, int rate) {
    // The tangent below runs off to infinity at half the sample rate, so the cutoff stops short of
    // it: at 22050 Hz the limit is 9922.5 Hz.
    cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
    const double g = std::tan(std::numbers::pi * cutoff / rate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
}

double Synth::Saw(double phase, double freq, double maxHarmonicHz) {
    double sum = 0.0;
    // With 440 Hz and a limit of 3000 Hz this adds six harmonics, up to 2640 Hz; at or above the
    // limit the result is silence.
    for (int k = 1; k * freq < maxHarmonicHz; ++k) sum += std::sin(k * phase) / k;
    return sum * (2.0 / std::numbers::pi);
}

double Synth::Square(double phase, double freq, double maxHarmonicHz) {
    double sum = 0.0;
    for (int k = 1; k * freq < maxHarmonicHz; k += 2) sum += std::sin(k * phase) / k;
    return sum * (4.0 / std::numbers::pi);
}

double Synth::MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void Synth::Mix(std::vector<float>& dst, long start, const std::vector<float>& src, float gain, bool wrap) {
    const long n = static_cast<long>(dst.size());
    if (n == 0) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        long at = start + static_cast<long>(i);
        // C++ keeps the sign in %, hence the added n: with n = 10, -3 becomes 7.
        if (wrap) at = ((at % n) + n) % n;
        else if (at < 0 || at >= n) continue;
        dst[static_cast<std::size_t>(at)] += src[i] * gain;
    }
}

void Synth::Normalize(std::vector<float>& buf, float peak) {
    float max = 0.0f;
    for (float s : buf) max = std::max(max, std::fabs(s));
    // A silent or empty buffer is left alone, which avoids dividing by zero.
    if (max <= 0.0f) return;
    const float scale = peak / max;
    for (float& s : buf) s *= scale;
}

void Synth::SoftClip(std::vector<float>& buf, float drive) {
    for (float& s : buf) s = std::tanh(s * drive) / drive;
}

void Synth::FadeOut(std::vector<float>& buf, int samples) {
    const int n = static_cast<int>(buf.size());
    samples = std::min(samples, n);
    for (int i = 0; i < samples; ++i) buf[n - 1 - i] *= static_cast<float>(i) / samples;
}

}  // namespace audiogen
