#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IStartable.h"

namespace CodeBase::Infrastructure {
class InputService;
class IStaticDataService;
}  // namespace CodeBase::Infrastructure
namespace CodeBase::Logic::InventoryPlayer {
class Inventory;
}
namespace CodeBase::Logic::ResourcesLoot {
class GoldResource;
}
namespace CodeBase::Weapons {
class Ammo;
}

namespace CodeBase::Logic::AmmoShop_ {

// The shop on the bus. For now it only keeps what the bus hands it: purchases, the buy buttons
// and the shop zone's events come with the arsenal.
class AmmoShop : public engine::Component, public Infrastructure::IStartable {
public:
    void Construct(InventoryPlayer::Inventory* inventory, Weapons::Ammo* ammo,
                   ResourcesLoot::GoldResource* goldResource, Infrastructure::InputService* inputService,
                   Infrastructure::IStaticDataService* staticDataService);

    void StartOnLoaded() override {}

    InventoryPlayer::Inventory* GetInventory() const { return _inventory.get(); }
    Weapons::Ammo* GetAmmo() const { return _ammo.get(); }
    // Null once the wallet has made its currencies anew.
    ResourcesLoot::GoldResource* GetGoldResource() const { return _goldResource.lock().get(); }
    Infrastructure::InputService* GetInputService() const { return _inputService; }
    Infrastructure::IStaticDataService* GetStaticDataService() const { return _staticDataService; }
    bool IsStarted() const { return isStarted; }

private:
    // The player's parts and the wallet's gold belong to other objects of the level.
    engine::Ref<InventoryPlayer::Inventory> _inventory;
    std::weak_ptr<ResourcesLoot::GoldResource> _goldResource;
    // Global services live for the whole run.
    Infrastructure::InputService* _inputService = nullptr;
    Infrastructure::IStaticDataService* _staticDataService = nullptr;
    engine::Ref<Weapons::Ammo> _ammo;
    bool isStarted = false;
};

}  // namespace CodeBase::Logic::AmmoShop_
