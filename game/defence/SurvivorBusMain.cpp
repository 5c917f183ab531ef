/*
 * Passes the player's inventory and ammo and the level's gold on to the bus's shop, turning a
 * missing source into a null argument.
 */
#include "game/defence/SurvivorBusMain.h"

#include "engine/core/Log.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/AmmoShop.h"
#include "game/defence/ResourcesService.h"
#include "game/player/PlayerMain.h"

namespace CodeBase::Logic::SurvivorBus {

void SurvivorBusMain::Construct(Player::PlayerMain* playerMain, Infrastructure::LevelServices* levelServices,
                                Infrastructure::InputService* inputService, UI::CanvasMain*,
                                Infrastructure::IStaticDataService* staticDataService) {
    // The shop is the one required reference: without it there is nothing to wire.
    if (!AmmoShop) {
        engine::Log::Error("SurvivorBusMain: the reference AmmoShop is not set");
        return;
    }
    // A missing collaborator is a scene error reported where it is set up; the shop gets none.
    ResourcesLoot::ResourcesService* wallet = levelServices ? levelServices->ResourcesService : nullptr;
    // The sources are checked separately, so a missing player still leaves the shop its gold,
    // input and static data.
    AmmoShop->Construct(playerMain ? playerMain->GetInventory() : nullptr, playerMain ? playerMain->GetAmmo() : nullptr,
                        wallet ? wallet->GetGoldResource() : nullptr, inputService, staticDataService);
}

}  // namespace CodeBase::Logic::SurvivorBus
