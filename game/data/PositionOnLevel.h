/*
 * Stores a level's name with a position that may be absent in memory but is present in the JSON.
 */
#pragma once
#include <optional>
#include <string>
#include <utility>

#include "game/data/JsonFields.h"
#include "game/data/Vector3Data.h"

namespace CodeBase::Data {

struct PositionOnLevel {
    std::string Level;
    // A new game holds no position; the stored text still carries one, all zeros.
    std::optional<Vector3Data> Position;

    PositionOnLevel() = default;
    PositionOnLevel(std::string level, Vector3Data position) : Level(std::move(level)), Position(position) {}
    // Position stays empty here, which tells a new game from one with a known place.
    explicit PositionOnLevel(std::string initialLevel) : Level(std::move(initialLevel)) {}
};

template <class Json>
void to_json(Json& j, const PositionOnLevel& p) {
    j = Json::object();
    j["Level"] = p.Level;
    // JSON gets a default vector when there is no position, because from_json requires the member.
    j["Position"] = p.Position.value_or(Vector3Data{});
}

template <class Json>
void from_json(const Json& j, PositionOnLevel& p) {
    JsonFields::Read(j, "Level", p.Level);
    // Read fills a plain vector, not an optional. After a read Position therefore holds a value,
    // even if it was empty when written.
    Vector3Data position;
    JsonFields::Read(j, "Position", position);
    p.Position = position;
}

}  // namespace CodeBase::Data
