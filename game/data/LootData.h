/*
 * Keeps the gold and spare parts amounts and converts them to and from one JSON object.
 */
#pragma once
#include "game/data/JsonFields.h"

namespace CodeBase::Data::ResourcesLootData {

// The wallet's part of the record.
struct LootData {
    int GoldAmount = 0;
    int SparePartsAmount = 0;
};

template <class Json>
void to_json(Json& j, const LootData& l) {
    j = Json::object();
    j["GoldAmount"] = l.GoldAmount;
    j["SparePartsAmount"] = l.SparePartsAmount;
}

template <class Json>
void from_json(const Json& j, LootData& l) {
    // Gold is assigned before spare parts are read, so a failure on the second leaves the first
    // already changed.
    JsonFields::Read(j, "GoldAmount", l.GoldAmount);
    JsonFields::Read(j, "SparePartsAmount", l.SparePartsAmount);
}

}  // namespace CodeBase::Data::ResourcesLootData
