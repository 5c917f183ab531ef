#include "game/data/AmmoData.h"

#include "engine/core/Log.h"
#include "game/architecture/IStaticDataService.h"

namespace CodeBase::Data {

using Weapons::WeaponEnum;

AmmoData::AmmoData(const Infrastructure::IStaticDataService& staticData) {
    // Start-up refuses to go on without these records; the guards only keep a bare data set
    // from crashing tests and tools.
    _globalData = staticData.ForGameGlobalData();
    if (_globalData) RifleAmmo = _globalData->RifleAmmo;
    else engine::Log::Error("AmmoData: no GameGlobalData record");
    if (auto* rifle = staticData.ForWeapon(WeaponEnum::M16_Gun)) RifleMagazineAmmo = rifle->MagazineMax;
    else engine::Log::Error("AmmoData: no WeaponStaticData for M16_Gun");
    if (_globalData) ShotgunAmmo = _globalData->ShotgunAmmo;
    if (auto* shotgun = staticData.ForWeapon(WeaponEnum::shotgun)) ShotgunMagazineAmmo = shotgun->MagazineMax;
    else engine::Log::Error("AmmoData: no WeaponStaticData for shotgun");
}

}  // namespace CodeBase::Data
