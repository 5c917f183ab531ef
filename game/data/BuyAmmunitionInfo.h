/*
 * Reads one price row; GameGlobalData lists the rows and then maps them by AmmunitionId.
 */
#pragma once
#include <cstdint>

#include "game/data/AmmunitionId.h"
#include "game/data/JsonFields.h"

namespace CodeBase::StaticData {

// One row of the shop's price list.
struct BuyAmmunitionInfo {
    Logic::InventoryPlayer::AmmunitionId AmmunitionId{};
    std::int32_t Cost = 0;
    std::int32_t AddPerBuy = 0;
};

template <class Json>
void from_json(const Json& j, BuyAmmunitionInfo& r) {
    Data::JsonFields::Read(j, "AmmunitionId", r.AmmunitionId);
    // The number must be whole and fit 32 bits: 30.0 is read as 30, while 2.5 throws RecordError.
    Data::JsonFields::Read(j, "Cost", r.Cost);
    Data::JsonFields::Read(j, "AddPerBuy", r.AddPerBuy);
}

}  // namespace CodeBase::StaticData
