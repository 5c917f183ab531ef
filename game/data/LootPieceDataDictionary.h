/*
 * Fixes the dictionary to string keys and LootPieceData values; the base class does the storing
 * and rebuilding.
 */
#pragma once
#include <string>

#include "game/data/LootPieceData.h"
#include "game/data/SerializableDictionary.h"

namespace CodeBase::Data {

class LootPieceDataDictionary : public SerializableDictionary<std::string, LootPieceData> {
public:
    LootPieceDataDictionary() = default;
};

}  // namespace CodeBase::Data
