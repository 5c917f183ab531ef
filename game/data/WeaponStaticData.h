/*
 * Describes one weapon as it is read from JSON. The member names double as the JSON keys, so
 * renaming a key here means changing the data too.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Template.h"
#include "game/data/AmmoId.h"
#include "game/data/JsonFields.h"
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
    // Starts as 0, which matches no listed weapon, until a record has been read.
    WeaponEnum weaponEnum{};
    AmmoId ammoId{};
};

template <class Json>
void from_json(const Json& j, WeaponStaticData& r) {
    Data::JsonFields::Read(j, "weaponName", r.weaponName);
    Data::JsonFields::Read(j, "weaponClass", r.weaponClass);
    Data::JsonFields::Read(j, "weaponID", r.weaponID);
    Data::JsonFields::Read(j, "description", r.description);
    Data::JsonFields::Read(j, "MagazineMax", r.MagazineMax);
    // The JSON holds the prefab as text, so it is read into a local string and then wrapped;
    // r.prefab is replaced on each read, whatever it held before.
    std::string prefab;
    Data::JsonFields::Read(j, "prefab", prefab);
    r.prefab = engine::Template(prefab);
    Data::JsonFields::Read(j, "weaponEnum", r.weaponEnum);
    Data::JsonFields::Read(j, "ammoId", r.ammoId);
}

}  // namespace CodeBase::Weapons
