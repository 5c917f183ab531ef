/*
 * Builds a new game's record from static data and the first level, and prepares the loot
 * dictionary for writing.
 */
#include "game/data/PlayerProgress.h"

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

// Only the key and value arrays are written, so without this copy the text would miss changes to
// the live map.
void PlayerProgress::OnBeforeSerialize() { WorldData.lootData1.LootPiecesOnScene.OnBeforeSerialize(); }

}  // namespace CodeBase::Data
