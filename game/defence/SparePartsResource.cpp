#include "game/defence/SparePartsResource.h"

namespace CodeBase::Logic::ResourcesLoot {

void SparePartsResource::Increase(int addAmount) {
    Amount += addAmount;
    OnIncrease.Raise(Amount, addAmount);
}

void SparePartsResource::Decrease(int addAmount) { Amount -= addAmount; }

}  // namespace CodeBase::Logic::ResourcesLoot
