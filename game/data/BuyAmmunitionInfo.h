#pragma once
#include <cstdint>

#include "game/data/AmmunitionId.h"

namespace CodeBase::StaticData {

// One row of the shop's price list.
struct BuyAmmunitionInfo {
    Logic::InventoryPlayer::AmmunitionId AmmunitionId{};
    std::int32_t Cost = 0;
    std::int32_t AddPerBuy = 0;
};

template <class Json>
void from_json(const Json& j, BuyAmmunitionInfo& r) {
    Data::ReadEnum(j.at("AmmunitionId"), r.AmmunitionId);
    j.at("Cost").get_to(r.Cost);
    j.at("AddPerBuy").get_to(r.AddPerBuy);
}

}  // namespace CodeBase::StaticData
