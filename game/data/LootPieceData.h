/*
 * Pairs a loot piece with its position and stores both as nested JSON objects.
 */
#pragma once
#include "game/data/JsonFields.h"
#include "game/data/Loot.h"
#include "game/data/Vector3Data.h"

namespace CodeBase::Data {

struct LootPieceData {
    Vector3Data Position;
    // The type is written with Data:: because the member bears the same name.
    Data::Loot Loot;

    LootPieceData() = default;
    LootPieceData(Vector3Data position, Data::Loot loot) : Position(position), Loot(loot) {}
};

template <class Json>
void to_json(Json& j, const LootPieceData& p) {
    j = Json::object();
    j["Position"] = p.Position;
    j["Loot"] = p.Loot;
}

template <class Json>
void from_json(const Json& j, LootPieceData& p) {
    JsonFields::Read(j, "Position", p.Position);
    // Read puts the outer name before a nested fault, so a bad value is reported as Loot.Value.
    JsonFields::Read(j, "Loot", p.Loot);
}

}  // namespace CodeBase::Data
