#pragma once
#include <string>

namespace CodeBase::StaticData {

// One per level; keyed by the level scene's name.
struct LevelStaticData {
    std::string LevelKey;
    // The scene the win screen's next-level button loads.
    std::string WinScreenLevelKey;
};

template <class Json>
void from_json(const Json& j, LevelStaticData& r) {
    j.at("LevelKey").get_to(r.LevelKey);
    j.at("WinScreenLevelKey").get_to(r.WinScreenLevelKey);
}

}  // namespace CodeBase::StaticData
