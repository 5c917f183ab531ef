#include "game/enemies/CSVReader.h"

namespace CodeBase::Logic {

const std::vector<std::string>& CSVReader::ReadCSV() {
    data.clear();
    std::string cell;
    for (char c : textAssetData) {
        if (c == ';' || c == '\n') {
            data.push_back(std::move(cell));
            cell.clear();
        } else {
            cell.push_back(c);
        }
    }
    // No separator follows the last cell, so "a;b" plus a line feed gives three cells, the last
    // empty, and empty text gives one.
    data.push_back(std::move(cell));
    return data;
}

}  // namespace CodeBase::Logic
