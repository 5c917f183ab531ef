#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Template.h"
#include "game/data/AmmoId.h"
#include "game/data/WeaponEnum.h"

namespace CodeBase::Weapons {

// One per weapon, keyed by weaponEnum.
struct WeaponStaticData {
    std::string weaponName;
    std::int32_t weaponClass = 0;
    std::int32_t weaponID = 0;
    std::string description;
    std::int32_t MagazineMax = 0;
    engine::Template prefab;
    WeaponEnum weaponEnum{};
    AmmoId ammoId{};
};

template <class Json>
void from_json(const Json& j, WeaponStaticData& r) {
    j.at("weaponName").get_to(r.weaponName);
    j.at("weaponClass").get_to(r.weaponClass);
    j.at("weaponID").get_to(r.weaponID);
    j.at("description").get_to(r.description);
    j.at("MagazineMax").get_to(r.MagazineMax);
    r.prefab = engine::Template(j.at("prefab").template get<std::string>());
    Data::ReadEnum(j.at("weaponEnum"), r.weaponEnum);
    Data::ReadEnum(j.at("ammoId"), r.ammoId);
}

}  // namespace CodeBase::Weapons
