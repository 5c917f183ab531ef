/*
 * Holds the grenade and health pack counts and converts them to and from JSON. The constructor
 * that takes static data supplies a new game's counts, while a stored record fills an existing
 * object through from_json.
 */
#pragma once
#include "game/data/JsonFields.h"

namespace CodeBase::Infrastructure {
class IStaticDataService;
}
namespace CodeBase::StaticData {
struct GameGlobalData;
}

namespace CodeBase::Data {

// The inventory's part of the record.
class AmmunitionData {
public:
    int Grenades = 0;
    int HealhPacks = 0;

    AmmunitionData() = default;
    explicit AmmunitionData(const Infrastructure::IStaticDataService& staticData);

private:
    const StaticData::GameGlobalData* _globalData = nullptr;  // only while building; not stored
};

template <class Json>
void to_json(Json& j, const AmmunitionData& a) {
    j = Json::object();
    j["Grenades"] = a.Grenades;
    j["HealhPacks"] = a.HealhPacks;
}

template <class Json>
void from_json(const Json& j, AmmunitionData& a) {
    JsonFields::Read(j, "Grenades", a.Grenades);
    // The key must be spelled as to_json writes it; an absent key throws RecordError.
    JsonFields::Read(j, "HealhPacks", a.HealhPacks);
}

}  // namespace CodeBase::Data
