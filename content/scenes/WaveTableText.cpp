/*
 * Reads a wave table and checks it before handing it on. Unreadable, oversized or binary input
 * ends early with an empty string, while other text is cut into one flat run of cells and searched
 * for wave numbers and their counts. That check only writes to the log, so the text returned is
 * exactly what was loaded.
 */
#include "content/scenes/WaveTableText.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/enemies/WaveCell.h"

namespace content {

namespace {

using CodeBase::Enemy::Spawners::WaveCountCell;
using CodeBase::Enemy::Spawners::WaveNumberCell;

// Far beyond any table written by hand; a larger file is not a wave table.
constexpr std::size_t kMaxBytes = 256 * 1024;
constexpr int kCountsPerWave = 12;
// More of one type in one wave than a level's crowd could ever hold.
constexpr std::int64_t kMaxCount = 1000;

// Semicolons and line breaks both end a cell, so rows vanish: "a;b\nc" gives a, b, c. The loop
// runs one step past the last character to close the final cell, and empty text gives one empty
// cell. The views point into `text`, which must outlive them.
std::vector<std::string_view> Cells(std::string_view text) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == ';' || text[i] == '\n') {
            cells.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return cells;
}

void Check(std::string_view path, std::string_view text) {
    const std::string where = "Wave table " + std::string(path) + ": ";
    const std::vector<std::string_view> cells = Cells(text);
    std::set<int> waves;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::optional<int> wave = WaveNumberCell(cells[i]);
        if (!wave) continue;
        // Noted before the counts are checked, so a wave with bad counts still fills its place in
        // the sequence.
        waves.insert(*wave);
        const std::string name = "wave " + std::to_string(*wave);
        // The last count sits at i + 12, so a wave number in cell 0 needs at least 13 cells.
        if (i + kCountsPerWave >= cells.size()) {
            engine::Log::Error(where + name + " has fewer than " + std::to_string(kCountsPerWave) + " counts");
            continue;
        }
        for (int t = 0; t < kCountsPerWave; ++t) {
            const std::string_view cell = cells[i + 1 + t];
            const std::optional<std::int64_t> count = WaveCountCell(cell);
            if (!count)
                engine::Log::Error(where + name + ": count " + std::to_string(t + 1) + " \"" + std::string(cell) +
                                   "\" is not an integer");
            else if (*count > kMaxCount)
                engine::Log::Error(where + name + ": count " + std::to_string(t + 1) + " is " + std::to_string(*count) +
                                   ", more than " + std::to_string(kMaxCount));
        }
    }
    if (!waves.contains(1)) {
        engine::Log::Error(where + "no \"Wave: 1\": the level has no waves");
        return;
    }
    // Waves are played from 1 for as long as the numbers follow on; the rest is never reached.
    int last = 1;
    while (waves.contains(last + 1)) ++last;
    // With waves 1, 2 and 4, `last` stops at 2 and wave 4 gets the warning.
    for (int w : waves)
        if (w > last)
            engine::Log::Warning(where + "wave " + std::to_string(w) + " comes after the gap behind wave " +
                                 std::to_string(last) + " and is never played");
}

}  // namespace

std::string LoadWaveTable(std::string_view path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Wave table " + std::string(path) + " could not be read: the level has no waves");
        return {};
    }
    if (text->size() > kMaxBytes) {
        engine::Log::Error("Wave table " + std::string(path) + " is larger than " + std::to_string(kMaxBytes) +
                           " bytes: the level has no waves");
        return {};
    }
    // Catches binary files, and UTF-16 text too, whose plain Latin letters each carry a zero byte.
    if (text->find('\0') != std::string::npos) {
        engine::Log::Error("Wave table " + std::string(path) + " is not text: the level has no waves");
        return {};
    }
    Check(path, *text);
    return *text;
}

}  // namespace content
