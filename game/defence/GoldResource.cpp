/*
 * Changes the gold total and stores it before raising the matching event, so a listener that reads
 * Amount already sees the new value.
 */
#include "game/defence/GoldResource.h"

namespace CodeBase::Logic::ResourcesLoot {

void GoldResource::Increase(int addAmount) {
    Amount = SaturatingAdd(Amount, addAmount);
    OnIncrease.Raise(Amount, addAmount);
}

void GoldResource::Decrease(int decreaseAmount) {
    Amount = SaturatingSub(Amount, decreaseAmount);
    OnDeacrease.Raise(Amount, decreaseAmount);
}

}  // namespace CodeBase::Logic::ResourcesLoot
