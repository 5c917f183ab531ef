#include "game/defence/GoldResource.h"

namespace CodeBase::Logic::ResourcesLoot {

void GoldResource::Increase(int addAmount) {
    Amount += addAmount;
    OnIncrease.Raise(Amount, addAmount);
}

void GoldResource::Decrease(int decreaseAmount) {
    Amount -= decreaseAmount;
    OnDeacrease.Raise(Amount, decreaseAmount);
}

}  // namespace CodeBase::Logic::ResourcesLoot
