/*
 * Keeps the amount with saturating arithmetic; a gain is stored before it is announced, so a
 * listener reads the new total.
 */
#include "game/defence/SparePartsResource.h"

#include "game/data/Saturating.h"

namespace CodeBase::Logic::ResourcesLoot {

void SparePartsResource::Increase(int addAmount) {
    Amount = Data::Saturating::Add(Amount, addAmount);
    OnIncrease.Raise(Amount, addAmount);
}

void SparePartsResource::Decrease(int addAmount) {
    Amount = Data::Saturating::Sub(Amount, addAmount);
}

}  // namespace CodeBase::Logic::ResourcesLoot
