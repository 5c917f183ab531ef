#include "game/defence/AmmoShop.h"

#include "game/defence/GoldResource.h"
#include "game/defence/Inventory.h"
#include "game/weapons/Ammo.h"

namespace CodeBase::Logic::AmmoShop_ {

void AmmoShop::Construct(InventoryPlayer::Inventory* inventory, Weapons::Ammo* ammo,
                         ResourcesLoot::GoldResource* goldResource, Infrastructure::InputService* inputService,
                         Infrastructure::IStaticDataService* staticDataService) {
    _inventory = inventory;
    _ammo = ammo;
    // The wallet owns its currencies and may replace them; the shop must not keep one alive.
    _goldResource = goldResource ? goldResource->weak_from_this() : std::weak_ptr<ResourcesLoot::GoldResource>();
    _inputService = inputService;
    _staticDataService = staticDataService;
    // The shop takes purchases from its construction on, not from the start phase.
    isStarted = true;
}

}  // namespace CodeBase::Logic::AmmoShop_
