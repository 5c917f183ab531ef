/*
 * Starts a new game's record and handles its storage: a copying step before writing and warnings
 * about absent members after reading.
 */
#include "game/data/PlayerProgress.h"

#include "engine/core/Log.h"

namespace CodeBase::Data {

PlayerProgress::PlayerProgress(const Infrastructure::IStaticDataService& staticDataService,
                               const std::string& initialLevel)
    : HeroState(),
      WorldData(initialLevel),
      HeroStats(),
      KillData(),
      ActionPanelData(),
      LootData(),
      AmmoData(staticDataService),
      AmmunitionData(staticDataService) {}

void PlayerProgress::ReportAbsentMembers(const std::vector<std::string>& names) {
    for (const auto& name : names)
        engine::Log::Warning("The stored progress has no \"" + name + "\"; it starts at its empty value");
}

// Must run before to_json, which writes the dictionary's arrays and not its live map; otherwise
// later changes are lost.
void PlayerProgress::OnBeforeSerialize() { WorldData.lootData1.LootPiecesOnScene.OnBeforeSerialize(); }

}  // namespace CodeBase::Data
