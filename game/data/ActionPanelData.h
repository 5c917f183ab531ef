#pragma once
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

template <class Json>
void from_json(const Json& j, ActionPanelData& a) {
    a.slot1 = static_cast<Weapons::WeaponEnum>(j.at("slot1").template get<int>());
    a.slot2 = static_cast<Weapons::WeaponEnum>(j.at("slot2").template get<int>());
    a.slot3 = static_cast<Weapons::WeaponEnum>(j.at("slot3").template get<int>());
}

}  // namespace CodeBase::Data
