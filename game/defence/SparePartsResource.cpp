/*
 * Both changes saturate instead of overflowing; listeners get the requested amount even where the
 * sum was capped.
 */
#include "game/defence/SparePartsResource.h"

namespace CodeBase::Logic::ResourcesLoot {

void SparePartsResource::Increase(int addAmount) {
    Amount = SaturatingAdd(Amount, addAmount);
    OnIncrease.Raise(Amount, addAmount);
}

void SparePartsResource::Decrease(int addAmount) {
    Amount = SaturatingSub(Amount, addAmount);
}

}  // namespace CodeBase::Logic::ResourcesLoot
