/*
 * Builds mono 16-bit clips in memory: silence for tests of timing and a sine for tests that
 * measure the mix.
 */
#pragma once
#include <cstdint>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

// A clip of `seconds` at 1 kHz: short enough to count frames by hand.
inline std::shared_ptr<engine::AudioClip> Silent(const std::string& name, double seconds) {
    // The cast drops any part of a sample: 0.5 s gives 500 zeros.
    return std::make_shared<engine::AudioClip>(name, 1000, 1,
                                               std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 0));
}

// Peaks at 16000, about half of full scale, leaving headroom for a second sound.
inline std::shared_ptr<engine::AudioClip> Sine(const std::string& name, double hz, double seconds, int rate) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(16000.0 * std::sin(2.0 * std::numbers::pi * hz * i / rate));
    return std::make_shared<engine::AudioClip>(name, rate, 1, std::move(s));
}

}  // namespace audiotest
