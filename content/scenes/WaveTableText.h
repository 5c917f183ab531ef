#pragma once
#include <string>
#include <string_view>

namespace content {

// The text of a level's wave table ("Waves/Level1.csv"), read once when the level is built and
// handed to the level's wave-table reader. A table that cannot be used is an error in the log,
// never a stop: a file that is missing, too large or not text gives the empty table (no waves);
// a table whose waves are malformed is logged wave by wave and handed on as it is.
std::string LoadWaveTable(std::string_view path);

}  // namespace content
