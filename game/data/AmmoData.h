/*
 * Holds the ammunition counts that are saved with the progress and converts them to and from a
 * flat JSON object. A new game takes its counts from the static data, while a default-built object
 * starts at zero and can be filled by from_json. A new count needs a line in both conversions, or
 * it is lost between runs.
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

// Gun ammunition: for each kind the reserve, then the rounds in the magazine.
class AmmoData {
public:
    // The pistol counts, like the grenade launcher's, stay 0 in a new game: the static-data
    // constructor sets only the rifle and shotgun.
    int PistolAmmo = 0;
    int PistolMagazineAmmo = 0;
    int RifleAmmo = 0;
    int RifleMagazineAmmo = 0;
    int ShotgunAmmo = 0;
    int ShotgunMagazineAmmo = 0;
    int GrenadeLauncherAmmo = 0;
    int GrenadeLauncherMagazineAmmo = 0;

    AmmoData() = default;
    // A new game: start reserves from the global record, full rifle and shotgun magazines.
    explicit AmmoData(const Infrastructure::IStaticDataService& staticData);

private:
    // Not owned: it points to the record held by the static data service, and stays null in a
    // default-built object.
    const StaticData::GameGlobalData* _globalData = nullptr;  // only while building; not stored
};

// Found by argument-dependent lookup, so both conversions must stay in the namespace of AmmoData.
template <class Json>
void to_json(Json& j, const AmmoData& a) {
    j = Json::object();
    j["PistolAmmo"] = a.PistolAmmo;
    j["PistolMagazineAmmo"] = a.PistolMagazineAmmo;
    j["RifleAmmo"] = a.RifleAmmo;
    j["RifleMagazineAmmo"] = a.RifleMagazineAmmo;
    j["ShotgunAmmo"] = a.ShotgunAmmo;
    j["ShotgunMagazineAmmo"] = a.ShotgunMagazineAmmo;
    j["GrenadeLauncherAmmo"] = a.GrenadeLauncherAmmo;
    j["GrenadeLauncherMagazineAmmo"] = a.GrenadeLauncherMagazineAmmo;
}

// Reads by the same key names that to_json writes; renaming a key on both sides would still cut
// off texts saved before.
template <class Json>
void from_json(const Json& j, AmmoData& a) {
    JsonFields::Read(j, "PistolAmmo", a.PistolAmmo);
    JsonFields::Read(j, "PistolMagazineAmmo", a.PistolMagazineAmmo);
    JsonFields::Read(j, "RifleAmmo", a.RifleAmmo);
    JsonFields::Read(j, "RifleMagazineAmmo", a.RifleMagazineAmmo);
    JsonFields::Read(j, "ShotgunAmmo", a.ShotgunAmmo);
    JsonFields::Read(j, "ShotgunMagazineAmmo", a.ShotgunMagazineAmmo);
    JsonFields::Read(j, "GrenadeLauncherAmmo", a.GrenadeLauncherAmmo);
    JsonFields::Read(j, "GrenadeLauncherMagazineAmmo", a.GrenadeLauncherMagazineAmmo);
}

}  // namespace CodeBase::Data
