#pragma once
#include <optional>
#include <string>
#include <utility>

#include "game/data/Vector3Data.h"

namespace CodeBase::Data {

struct PositionOnLevel {
    std::string Level;
    // A new game holds no position; the stored text still carries one, all zeros.
    std::optional<Vector3Data> Position;

    PositionOnLevel() = default;
    PositionOnLevel(std::string level, Vector3Data position) : Level(std::move(level)), Position(position) {}
    explicit PositionOnLevel(std::string initialLevel) : Level(std::move(initialLevel)) {}
};

template <class Json>
void to_json(Json& j, const PositionOnLevel& p) {
    j = Json::object();
    j["Level"] = p.Level;
    j["Position"] = p.Position.value_or(Vector3Data{});
}

template <class Json>
void from_json(const Json& j, PositionOnLevel& p) {
    j.at("Level").get_to(p.Level);
    p.Position = j.at("Position").template get<Vector3Data>();
}

}  // namespace CodeBase::Data
