/*
 * Adds to or takes from the gold total, storing the result before raising the event, so listeners
 * reading Amount find it updated.
 */
#include "game/defence/GoldResource.h"

#include "game/data/Saturating.h"

namespace CodeBase::Logic::ResourcesLoot {

void GoldResource::Increase(int addAmount) {
    Amount = Data::Saturating::Add(Amount, addAmount);
    OnIncrease.Raise(Amount, addAmount);
}

void GoldResource::Decrease(int decreaseAmount) {
    Amount = Data::Saturating::Sub(Amount, decreaseAmount);
    OnDeacrease.Raise(Amount, decreaseAmount);
}

}  // namespace CodeBase::Logic::ResourcesLoot
