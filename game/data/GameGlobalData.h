#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "game/data/BuyAmmunitionInfo.h"

namespace CodeBase::StaticData {

// The one record of global settings: what a new game starts with and the shop's price list.
struct GameGlobalData {
    // New Game Start Settings
    std::int32_t HealthPacks = 0;
    std::int32_t Grenades = 0;
    std::int32_t RifleAmmo = 0;
    std::int32_t ShotgunAmmo = 0;

    std::vector<BuyAmmunitionInfo> BuyAmmunitionInfoList;
    // Not authored: built from the list once the record has been read.
    std::map<Logic::InventoryPlayer::AmmunitionId, BuyAmmunitionInfo> AmmunitionBuyInfoDictionary;

    void OnBeforeSerialize() {}
    // Rebuilds the map from the list; a repeated id is reported and the first entry kept.
    void OnAfterDeserialize();
};

template <class Json>
void from_json(const Json& j, GameGlobalData& r) {
    j.at("HealthPacks").get_to(r.HealthPacks);
    j.at("Grenades").get_to(r.Grenades);
    j.at("RifleAmmo").get_to(r.RifleAmmo);
    j.at("ShotgunAmmo").get_to(r.ShotgunAmmo);
    r.BuyAmmunitionInfoList.clear();
    for (const auto& row : j.at("BuyAmmunitionInfoList")) {
        BuyAmmunitionInfo info;
        from_json(row, info);
        r.BuyAmmunitionInfoList.push_back(info);
    }
}

}  // namespace CodeBase::StaticData
