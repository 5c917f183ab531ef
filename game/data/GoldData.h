#pragma once

namespace CodeBase::Data::ResourcesLootData {

// Not part of the record; unused.
struct GoldData {
    int Amount = 0;
};

}  // namespace CodeBase::Data::ResourcesLootData
