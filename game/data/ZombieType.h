/*
 * Numbers the zombie kinds and pairs each number with its name as text. The enumeration and the
 * name table are separate lists and have to be changed together.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "game/data/EnumNames.h"

namespace CodeBase::Enemy {

// Also the column order of the wave table's counts.
enum class ZombieType : int {
    // The numbers run from 0 to 11 without a gap, so a kind can index a column directly:
    // zBuilder_01 is column 6. Inserting a kind in the middle would shift the columns of those
    // after it.
    zombieDef_01 = 0,
    zombieDef_02 = 1,
    zombieDef_03 = 2,
    zSoldier_01 = 3,
    zSoldier_02 = 4,
    zSoldier_03 = 5,
    zBuilder_01 = 6,
    zBuilder_02 = 7,
    zBuilder_03 = 8,
    fireman_01 = 9,
    fireman_02 = 10,
    fireman_03 = 11,
};

}  // namespace CodeBase::Enemy

template <>
struct CodeBase::Data::EnumNames<CodeBase::Enemy::ZombieType> {
    using E = CodeBase::Enemy::ZombieType;
    static constexpr std::array<std::pair<E, std::string_view>, 12> entries{{
        {E::zombieDef_01, "zombieDef_01"},
        {E::zombieDef_02, "zombieDef_02"},
        {E::zombieDef_03, "zombieDef_03"},
        {E::zSoldier_01, "zSoldier_01"},
        {E::zSoldier_02, "zSoldier_02"},
        {E::zSoldier_03, "zSoldier_03"},
        {E::zBuilder_01, "zBuilder_01"},
        {E::zBuilder_02, "zBuilder_02"},
        {E::zBuilder_03, "zBuilder_03"},
        {E::fireman_01, "fireman_01"},
        {E::fireman_02, "fireman_02"},
        {E::fireman_03, "fireman_03"},
    }};
};
