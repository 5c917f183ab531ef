#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace CodeBase::Logic {

// Turns the level's wave table into a flat list of cells. The table's text is handed in by the
// level's content; the reader loads nothing itself.
class CSVReader : public engine::Component {
public:
    std::string textAssetData;

    // Cuts the text at every ";" and every line feed, keeping every piece as it is (empty ones,
    // and a carriage return before a line feed, included).
    const std::vector<std::string>& ReadCSV();
    const std::vector<std::string>& GetCSVData() const { return data; }

    // Before the level's phases: the wave manager takes the cells when it starts.
    void Awake() override { ReadCSV(); }

private:
    std::vector<std::string> data;
};

}  // namespace CodeBase::Logic
