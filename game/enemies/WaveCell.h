#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace CodeBase::Enemy::Spawners {

// The cells of a wave table, read the same way when the table is checked at load and when a wave
// starts, so that the check flags exactly what the wave will not read.

// "Wave: " and a number without a leading zero, nothing around it.
std::optional<int> WaveNumberCell(std::string_view cell);

// A count: a decimal integer with an optional sign, white space around it allowed. Nothing when
// the cell holds anything else or a number past 64 bits.
std::optional<std::int64_t> WaveCountCell(std::string_view cell);

}  // namespace CodeBase::Enemy::Spawners
