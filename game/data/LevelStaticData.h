#pragma once
#include <string>

#include "game/data/JsonFields.h"

namespace CodeBase::StaticData {

// One per level; keyed by the level scene's name.
struct LevelStaticData {
    std::string LevelKey;
    // The scene the win screen's next-level button loads.
    std::string WinScreenLevelKey;
};

template <class Json>
void from_json(const Json& j, LevelStaticData& r) {
    Data::JsonFields::Read(j, "LevelKey", r.LevelKey);
    Data::JsonFields::Read(j, "WinScreenLevelKey", r.WinScreenLevelKey);
}

}  // namespace CodeBase::StaticData
