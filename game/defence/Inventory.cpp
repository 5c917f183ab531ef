/*
 * Copies grenade and health pack counts between the progress record and the ammunition stacks;
 * loading overwrites the stacks, saving overwrites the record.
 */
#include "game/defence/Inventory.h"

#include "game/data/PlayerProgress.h"

namespace CodeBase::Logic::InventoryPlayer {

void Inventory::Construct(Infrastructure::IStaticDataService* staticData) { Ammunition.Construct(staticData); }

void Inventory::LoadProgress(Data::PlayerProgress& progress) {
    Ammunition.SetAmunitionAmount(AmmunitionId::Grenade, progress.AmmunitionData.Grenades);
    Ammunition.SetAmunitionAmount(AmmunitionId::HealthPack, progress.AmmunitionData.HealhPacks);
}

// Mirrors LoadProgress field by field: a stack handled in only one of them would not carry over.
void Inventory::UpdateProgress(Data::PlayerProgress& progress) {
    progress.AmmunitionData.Grenades = Ammunition.GetAmunitionAmount(AmmunitionId::Grenade);
    progress.AmmunitionData.HealhPacks = Ammunition.GetAmunitionAmount(AmmunitionId::HealthPack);
}

}  // namespace CodeBase::Logic::InventoryPlayer
