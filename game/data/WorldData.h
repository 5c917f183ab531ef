/*
 * Groups the position on a level with the loot data and nests both in one JSON object, leaving
 * each part's own conversion to its type.
 */
#pragma once
#include <string>
#include <utility>

#include "game/data/JsonFields.h"
#include "game/data/LootData1.h"
#include "game/data/PositionOnLevel.h"

namespace CodeBase::Data {

struct WorldData {
    // Member and type share a name, so the type is qualified with Data:: to keep the two apart
    // inside the struct.
    Data::PositionOnLevel PositionOnLevel;
    LootData1 lootData1;

    WorldData() = default;
    explicit WorldData(std::string initialLevel) : PositionOnLevel(std::move(initialLevel)) {}
};

template <class Json>
void to_json(Json& j, const WorldData& w) {
    j = Json::object();
    j["PositionOnLevel"] = w.PositionOnLevel;
    j["lootData1"] = w.lootData1;
}

template <class Json>
void from_json(const Json& j, WorldData& w) {
    JsonFields::Read(j, "PositionOnLevel", w.PositionOnLevel);
    JsonFields::Read(j, "lootData1", w.lootData1);
}

}  // namespace CodeBase::Data
