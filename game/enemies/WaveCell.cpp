#include "game/enemies/WaveCell.h"

#include <charconv>

namespace CodeBase::Enemy::Spawners {

namespace {

// A wave number is a handful of digits; more is not a wave a level can reach.
constexpr std::size_t kMaxWaveDigits = 6;

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The whole of `text` as a decimal integer; from_chars takes a '-' but no '+'.
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
    if (text.empty() || !(IsDigit(text.front()) || (text.front() == '-' && text.size() > 1 && IsDigit(text[1]))))
        return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> WaveNumberCell(std::string_view cell) {
    constexpr std::string_view prefix = "Wave: ";
    if (!cell.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = cell.substr(prefix.size());
    if (digits.empty() || digits.size() > kMaxWaveDigits || !IsDigit(digits.front()) || digits.front() == '0')
        return std::nullopt;
    return WholeNumber<int>(digits);
}

std::optional<std::int64_t> WaveCountCell(std::string_view cell) {
    while (!cell.empty() && IsWhite(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && IsWhite(cell.back())) cell.remove_suffix(1);
    if (cell.starts_with('+')) {
        cell.remove_prefix(1);
        if (cell.empty() || !IsDigit(cell.front())) return std::nullopt;
    }
    return WholeNumber<std::int64_t>(cell);
}

}  // namespace CodeBase::Enemy::Spawners
