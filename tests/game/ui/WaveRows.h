#pragma once
#include <string>
#include <vector>

namespace screens {

// A wave-table row: the wave cell followed by its twelve counts (missing ones are 0).
inline std::string Row(int wave, std::vector<int> counts) {
    counts.resize(12, 0);
    std::string s = "Wave: " + std::to_string(wave);
    for (int c : counts) s += ";" + std::to_string(c);
    return s + "\n";
}

}  // namespace screens
