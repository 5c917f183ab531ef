/*
 * Takes a new game's grenades and health packs from the global settings record.
 */
#include "game/data/AmmunitionData.h"

#include "engine/core/Log.h"
#include "game/architecture/IStaticDataService.h"

namespace CodeBase::Data {

AmmunitionData::AmmunitionData(const Infrastructure::IStaticDataService& staticData) {
    _globalData = staticData.ForGameGlobalData();
    // Without the record both counts keep their 0, and the log tells why.
    if (!_globalData) {
        engine::Log::Error("AmmunitionData: no GameGlobalData record");
        return;
    }
    Grenades = _globalData->Grenades;
    HealhPacks = _globalData->HealthPacks;
}

}  // namespace CodeBase::Data
