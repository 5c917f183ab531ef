/*
 * Holds the weapons in three panel slots and converts them to and from JSON as enum numbers, so
 * renumbering WeaponEnum would change what stored text means.
 */
#pragma once
#include "game/data/JsonFields.h"
#include "game/data/WeaponEnum.h"

namespace CodeBase::Data {

// Slots start at 0, a value that names no weapon.
struct ActionPanelData {
    Weapons::WeaponEnum slot1{};
    Weapons::WeaponEnum slot2{};
    Weapons::WeaponEnum slot3{};
};

template <class Json>
void to_json(Json& j, const ActionPanelData& a) {
    j = Json::object();
    j["slot1"] = static_cast<int>(a.slot1);
    j["slot2"] = static_cast<int>(a.slot2);
    j["slot3"] = static_cast<int>(a.slot3);
}

// The keys must match those written by to_json, or a slot would not survive a save and load.
template <class Json>
void from_json(const Json& j, ActionPanelData& a) {
    JsonFields::Read(j, "slot1", a.slot1);
    JsonFields::Read(j, "slot2", a.slot2);
    JsonFields::Read(j, "slot3", a.slot3);
}

}  // namespace CodeBase::Data
