// The wave table's cells, read by one parser both when the table is checked at load and when a
// wave starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "game/enemies/WaveCell.h"

using CodeBase::Enemy::Spawners::WaveCountCell;
using CodeBase::Enemy::Spawners::WaveNumberCell;

// White space is skipped only at the two ends: " 3 " reads as 3, but "- 5" and "3 3" are refused
// whole. At most one sign may stand directly before the digits, and leading zeros stay decimal, so
// "007" is 7.
TEST(WaveCell, ACountIsASignedDecimalWithWhiteSpaceAround) {
    struct Case {
        std::string cell;
        // Empty means the cell is refused, which differs from a count of 0; a negative count such
        // as -4 is still read.
        std::optional<std::int64_t> count;
    };
    // The range is exactly that of int64: 9223372036854775807 is read, and one more is refused
    // rather than wrapped or clamped.
    const Case cases[] = {
        {"3", 3},
        {" 3 ", 3},
        {"\t7\r", 7},
        {"\v5\f", 5},
        {"+2", 2},
        {"-4", -4},
        {"0", 0},
        {"007", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"-+5", std::nullopt},
        {"++5", std::nullopt},
        {"- 5", std::nullopt},
        {"3 3", std::nullopt},
        {"1.5", std::nullopt},
        {"x", std::nullopt},
        {"5x", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case& c : cases) {
        // The quotes keep an empty or blank cell visible in a failure message.
        SCOPED_TRACE("\"" + c.cell + "\"");
        EXPECT_EQ(WaveCountCell(c.cell), c.count);
    }
}

// Stricter than a count: even a trailing "\r" refuses the cell, so a line ending left on it
// matters.
TEST(WaveCell, AWaveCellIsTheWordAndANumberWithNothingAround) {
    struct Case {
        std::string cell;
        std::optional<int> wave;
    };
    // Accepted numbers run from 1 to 999999, without sign or leading zero, so each wave has one
    // spelling.
    const Case cases[] = {
        {"Wave: 1", 1},
        {"Wave: 42", 42},
        {"Wave: 999999", 999999},
        {"Wave: 1000000", std::nullopt},
        {"Wave: 01", std::nullopt},
        {"Wave: 0", std::nullopt},
        {"Wave: +1", std::nullopt},
        {"Wave: -1", std::nullopt},
        {"Wave: 1 ", std::nullopt},
        {"Wave: 1\r", std::nullopt},
        {" Wave: 1", std::nullopt},
        {"Wave:1", std::nullopt},
        {"wave: 1", std::nullopt},
        {"Wave: ", std::nullopt},
        {"Wave: 1a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.cell + "\"");
        EXPECT_EQ(WaveNumberCell(c.cell), c.wave);
    }
}
