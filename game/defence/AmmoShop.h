#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/architecture/IStartable.h"
#include "game/defence/AmmunitionId.h"
#include "game/weapons/AmmoId.h"

namespace engine {
class Button;
}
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

// The shop on the bus: spends the level's gold on the player's gun ammunition and inventory
// stacks when one of the four named buy buttons is released, and reports the shop zone.
class AmmoShop : public engine::Component, public Infrastructure::IStartable {
public:
    // The window's buy buttons by kind, walked in the order they were added. The buttons live on
    // the canvas, another root of the level.
    using AmmoButtons = std::vector<std::pair<Weapons::AmmoId, engine::Ref<engine::Button>>>;
    using AmmunitionButtons = std::vector<std::pair<InventoryPlayer::AmmunitionId, engine::Ref<engine::Button>>>;

    // Show (true) or hide (false) the shop button: something entered or left the zone.
    engine::Event<bool> OnShowButton;
    // After every purchase attempt, bought or not.
    engine::Event<> OnCheckGoldForBuy;

    void Construct(InventoryPlayer::Inventory* inventory, Weapons::Ammo* ammo,
                   ResourcesLoot::GoldResource* goldResource, Infrastructure::InputService* inputService,
                   Infrastructure::IStaticDataService* staticDataService);

    void StartOnLoaded() override {}
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void BuyAmmo(Weapons::AmmoId ammoId);
    void BuyAmmunition(InventoryPlayer::AmmunitionId ammunitionId);
    void CheckButtonsForBuy(const AmmoButtons& ammoBtnDictionary, const AmmunitionButtons& ammunitionBtnDictionary);
    // Only ever disables: a button the gold cannot pay is made non-interactable.
    void CheckGoldForBuy(int cost, engine::Button* button);

    InventoryPlayer::Inventory* GetInventory() const { return _inventory.get(); }
    Weapons::Ammo* GetAmmo() const { return _ammo.get(); }
    // Null once the wallet has made its currencies anew.
    ResourcesLoot::GoldResource* GetGoldResource() const { return _goldResource.get(); }
    Infrastructure::InputService* GetInputService() const { return _inputService; }
    Infrastructure::IStaticDataService* GetStaticDataService() const { return _staticDataService; }
    bool IsStarted() const { return isStarted; }

private:
    // Each logs what is missing, so a purchase or a check can just skip.
    ResourcesLoot::GoldResource* Gold(const char* operation) const;
    Weapons::Ammo* AmmoOrError(const char* operation) const;
    InventoryPlayer::Inventory* InventoryOrError(const char* operation) const;

    // The player's parts and the wallet's gold belong to other objects of the level.
    engine::Ref<InventoryPlayer::Inventory> _inventory;
    engine::Ref<ResourcesLoot::GoldResource> _goldResource;
    // Global services live for the whole run.
    Infrastructure::InputService* _inputService = nullptr;
    engine::Ref<Weapons::Ammo> _ammo;
    Infrastructure::IStaticDataService* _staticDataService = nullptr;
    bool isStarted = false;
};

}  // namespace CodeBase::Logic::AmmoShop_
