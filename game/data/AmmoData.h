#pragma once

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
    const StaticData::GameGlobalData* _globalData = nullptr;  // only while building; not stored
};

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

template <class Json>
void from_json(const Json& j, AmmoData& a) {
    j.at("PistolAmmo").get_to(a.PistolAmmo);
    j.at("PistolMagazineAmmo").get_to(a.PistolMagazineAmmo);
    j.at("RifleAmmo").get_to(a.RifleAmmo);
    j.at("RifleMagazineAmmo").get_to(a.RifleMagazineAmmo);
    j.at("ShotgunAmmo").get_to(a.ShotgunAmmo);
    j.at("ShotgunMagazineAmmo").get_to(a.ShotgunMagazineAmmo);
    j.at("GrenadeLauncherAmmo").get_to(a.GrenadeLauncherAmmo);
    j.at("GrenadeLauncherMagazineAmmo").get_to(a.GrenadeLauncherMagazineAmmo);
}

}  // namespace CodeBase::Data
