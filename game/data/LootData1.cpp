/*
 * Adds to the collected total before raising Changed, so a handler reads the new sum.
 */
#include "game/data/LootData1.h"

namespace CodeBase::Data {

void LootData1::Collect(const Loot& loot) {
    Collected += loot.Value;
    Changed.Raise();
}

void LootData1::Add(int lootValue) {
    Collected += lootValue;
    Changed.Raise();
}

}  // namespace CodeBase::Data
