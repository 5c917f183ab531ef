#pragma once
#include <cstdint>
#include <limits>

namespace CodeBase::Data {

// Every amount of the game (gold, spare parts, gun ammunition, grenades, health packs) stops at the
// 32-bit limits instead of wrapping round to the other sign, so no stored or bought count can
// overflow. Counts may still go below zero; only the limits of the type bound them.
class Saturating {
public:
    Saturating() = delete;

    static constexpr int Add(int amount, int delta) { return Clamp(std::int64_t{amount} + delta); }
    static constexpr int Sub(int amount, int delta) { return Clamp(std::int64_t{amount} - delta); }

private:
    static constexpr int Clamp(std::int64_t v) {
        constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
    }
};

}  // namespace CodeBase::Data
