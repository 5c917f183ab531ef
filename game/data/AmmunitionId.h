/*
 * Numbers and names the stacks on the price list, so a row's id may be authored as "Rifle" or as
 * 40.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "game/data/EnumNames.h"

namespace CodeBase::Logic::InventoryPlayer {

// The kinds of buyable stacks; the shop's price list is keyed by it.
enum class AmmunitionId : int {
    // No member is 0, so a value-initialised id names no stack.
    Grenade = 1,
    BidGrenade = 2,
    HealthPack = 10,
    BigHealthPack = 11,
    Pistol = 30,
    Rifle = 40,
    Shotgun = 50,
    GranadeLauncher = 60,
};

}  // namespace CodeBase::Logic::InventoryPlayer

template <>
struct CodeBase::Data::EnumNames<CodeBase::Logic::InventoryPlayer::AmmunitionId> {
    using E = CodeBase::Logic::InventoryPlayer::AmmunitionId;
    // A new member needs a row here and a larger array size; without the row ParseEnum finds
    // nothing for its name and NameOf returns its number as text.
    static constexpr std::array<std::pair<E, std::string_view>, 8> entries{{
        {E::Grenade, "Grenade"},
        {E::BidGrenade, "BidGrenade"},
        {E::HealthPack, "HealthPack"},
        {E::BigHealthPack, "BigHealthPack"},
        {E::Pistol, "Pistol"},
        {E::Rifle, "Rifle"},
        {E::Shotgun, "Shotgun"},
        {E::GranadeLauncher, "GranadeLauncher"},
    }};
};
