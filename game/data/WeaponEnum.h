/*
 * Numbers the weapons and pairs each number with its name as text. The enumeration and the
 * EnumNames table are separate lists, so a weapon added to one has to be added to the other. The
 * specialisation must be visible before code uses EnumNames for this type.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "game/data/EnumNames.h"

namespace CodeBase::Weapons {

// The gaps between the groups are part of the numbering; 0 names no weapon.
enum class WeaponEnum : int {
    knife = 1,
    axe = 2,
    pistol_Default = 10,
    pistol_Revolver = 11,
    Pistol_DesertEagle = 12,
    Pistol_Glock = 13,
    M16_Gun = 20,
    AK47_Gun = 21,
    shotgun = 30,
    shotgun_DobbleBarrel = 31,
    shotgun_Striker = 32,
    granadeLauncher = 40,
    rocketLauncher = 41,
};

}  // namespace CodeBase::Weapons

template <>
struct CodeBase::Data::EnumNames<CodeBase::Weapons::WeaponEnum> {
    using E = CodeBase::Weapons::WeaponEnum;
    // The size is written out: a fourteenth entry does not compile until 13 is raised, while a
    // removed entry compiles and leaves a last pair with number 0 and an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 13> entries{{
        {E::knife, "knife"},
        {E::axe, "axe"},
        {E::pistol_Default, "pistol_Default"},
        {E::pistol_Revolver, "pistol_Revolver"},
        {E::Pistol_DesertEagle, "Pistol_DesertEagle"},
        {E::Pistol_Glock, "Pistol_Glock"},
        {E::M16_Gun, "M16_Gun"},
        {E::AK47_Gun, "AK47_Gun"},
        {E::shotgun, "shotgun"},
        {E::shotgun_DobbleBarrel, "shotgun_DobbleBarrel"},
        {E::shotgun_Striker, "shotgun_Striker"},
        {E::granadeLauncher, "granadeLauncher"},
        {E::rocketLauncher, "rocketLauncher"},
    }};
};
