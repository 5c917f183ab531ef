#pragma once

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
    j.at("GoldAmount").get_to(l.GoldAmount);
    j.at("SparePartsAmount").get_to(l.SparePartsAmount);
}

}  // namespace CodeBase::Data::ResourcesLootData
