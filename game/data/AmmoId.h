/*
 * Ammunition kinds for guns, with the name table that lets data files spell them as words.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/data/EnumNames.h"

namespace CodeBase::Weapons {

enum class AmmoId : std::int32_t {
    Pistol = 1,
    Rifle = 10,
    Shotgun = 20,
    GranadeLauncher = 30,
};

}  // namespace CodeBase::Weapons

// A new enumerator needs a row here too, or RecordCheck::Known reports weapons using it.
template <>
struct CodeBase::Data::EnumNames<CodeBase::Weapons::AmmoId> {
    using E = CodeBase::Weapons::AmmoId;
    static constexpr std::array<std::pair<E, std::string_view>, 4> entries{{
        {E::Pistol, "Pistol"},
        {E::Rifle, "Rifle"},
        {E::Shotgun, "Shotgun"},
        {E::GranadeLauncher, "GranadeLauncher"},
    }};
};
