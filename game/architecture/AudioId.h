#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "game/data/EnumNames.h"

namespace CodeBase::Infrastructure {

// Every sound of the game; each loads the clip "Audio/" + its member name.
enum class AudioId : int {
    Pistol = 1,
    Rifle = 10,
    AK47 = 11,
    ReloadWeapon = 40,
    Step = 41,
    Shop_UIButtons = 42,
    LoseScreenOpen = 43,
    WinScreenOpen = 44,
    Level1Music = 70,
};

}  // namespace CodeBase::Infrastructure

// In ascending order of value, the order in which the clips are loaded.
template <>
struct CodeBase::Data::EnumNames<CodeBase::Infrastructure::AudioId> {
    using E = CodeBase::Infrastructure::AudioId;
    static constexpr std::array<std::pair<E, std::string_view>, 9> entries{{
        {E::Pistol, "Pistol"},
        {E::Rifle, "Rifle"},
        {E::AK47, "AK47"},
        {E::ReloadWeapon, "ReloadWeapon"},
        {E::Step, "Step"},
        {E::Shop_UIButtons, "Shop_UIButtons"},
        {E::LoseScreenOpen, "LoseScreenOpen"},
        {E::WinScreenOpen, "WinScreenOpen"},
        {E::Level1Music, "Level1Music"},
    }};
};
