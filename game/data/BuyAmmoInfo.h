#pragma once
#include <cstdint>

#include "game/data/AmmoId.h"

namespace CodeBase::StaticData {

// Price row keyed by gun ammunition; superseded by BuyAmmunitionInfo and read by nothing.
struct BuyAmmoInfo {
    Weapons::AmmoId AmmoId{};
    std::int32_t Cost = 0;
    std::int32_t AddPerBuy = 0;
};

}  // namespace CodeBase::StaticData
