/*
 * Numbers the wallet's currencies and names them for data files.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "game/data/EnumNames.h"

namespace CodeBase::Logic::ResourcesLoot {

// The wallet's currencies.
enum class ResourcesId : int {
    // Gold is 0, so a value-initialised id, such as the default of
    // ResourcesStaticData::resourcesID, means Gold.
    Gold = 0,
    SpareParts = 1,
};

}  // namespace CodeBase::Logic::ResourcesLoot

template <>
struct CodeBase::Data::EnumNames<CodeBase::Logic::ResourcesLoot::ResourcesId> {
    using E = CodeBase::Logic::ResourcesLoot::ResourcesId;
    static constexpr std::array<std::pair<E, std::string_view>, 2> entries{{
        {E::Gold, "Gold"},
        {E::SpareParts, "SpareParts"},
    }};
};
