#include "game/data/GameGlobalData.h"

#include "engine/core/Log.h"

namespace CodeBase::StaticData {

void GameGlobalData::OnAfterDeserialize() {
    // Cleared first so that a second read cannot leave stale or doubled prices behind.
    AmmunitionBuyInfoDictionary.clear();
    for (const auto& info : BuyAmmunitionInfoList) {
        if (!AmmunitionBuyInfoDictionary.emplace(info.AmmunitionId, info).second)
            engine::Log::Error("GameGlobalData: the price list holds AmmunitionId \"" +
                               Data::NameOf(info.AmmunitionId) + "\" twice");
    }
}

}  // namespace CodeBase::StaticData
