#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "game/data/BuyAmmunitionInfo.h"
#include "game/data/JsonFields.h"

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
    Data::JsonFields::Read(j, "HealthPacks", r.HealthPacks);
    Data::JsonFields::Read(j, "Grenades", r.Grenades);
    Data::JsonFields::Read(j, "RifleAmmo", r.RifleAmmo);
    Data::JsonFields::Read(j, "ShotgunAmmo", r.ShotgunAmmo);
    Data::JsonFields::Read(j, "BuyAmmunitionInfoList", r.BuyAmmunitionInfoList);
}

}  // namespace CodeBase::StaticData
