/*
 * Wraps one loot value as a JSON object such as {"Value": 5}, which LootPieceData nests inside its
 * own.
 */
#pragma once
#include "game/data/JsonFields.h"

namespace CodeBase::Data {

struct Loot {
    int Value = 0;
};

template <class Json>
void to_json(Json& j, const Loot& l) {
    j = Json::object();
    j["Value"] = l.Value;
}

template <class Json>
void from_json(const Json& j, Loot& l) {
    JsonFields::Read(j, "Value", l.Value);
}

}  // namespace CodeBase::Data
