/*
 * Sells gun ammunition and inventory stacks for the level's gold. Construct must come first; from
 * then on Update turns released buy buttons into purchases, each of which resolves its parts
 * through the logging getters, tests the price, hands over the goods and only then takes the gold.
 * A purchase attempt ends by raising OnCheckGoldForBuy whether or not anything was bought, and
 * CheckButtonsForBuy prices the window's buttons against the same gold. The player's parts and the
 * gold are held by references that may go empty, so they are fetched anew for each operation.
 */
#include "game/defence/AmmoShop.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/architecture/InputService.h"
#include "game/data/EnumNames.h"
#include "game/defence/GoldResource.h"
#include "game/defence/Inventory.h"
#include "game/weapons/Ammo.h"

namespace CodeBase::Logic::AmmoShop_ {

using InventoryPlayer::AmmunitionId;
using Weapons::AmmoId;

void AmmoShop::Construct(InventoryPlayer::Inventory* inventory, Weapons::Ammo* ammo,
                         ResourcesLoot::GoldResource* goldResource, Infrastructure::InputService* inputService,
                         Infrastructure::IStaticDataService* staticDataService) {
    _inventory = inventory;
    _ammo = ammo;
    // The wallet owns its currencies and may replace them.
    _goldResource = goldResource;
    _inputService = inputService;
    _staticDataService = staticDataService;
    // The shop takes purchases from its construction on, not from the start phase.
    isStarted = true;
}

void AmmoShop::Update() {
    if (!isStarted || !_inputService) return;
    // Each button on its own: two released in one frame are two purchases, in this order.
    if (_inputService->IsRifleAmmoBuyBtnUp()) BuyAmmo(AmmoId::Rifle);
    if (_inputService->IsShotgunAmmoBuyBtnUp()) BuyAmmo(AmmoId::Shotgun);
    if (_inputService->IsHealthPackBuyBtnUp()) BuyAmmunition(AmmunitionId::HealthPack);
    if (_inputService->IsGrenadeBuyBtnUp()) BuyAmmunition(AmmunitionId::Grenade);
}

// Whoever reaches the zone counts; the zone's layer decides who can.
void AmmoShop::OnTriggerEnter(engine::Collider*) {
    OnShowButton.Raise(true);
}
void AmmoShop::OnTriggerExit(engine::Collider*) {
    OnShowButton.Raise(false);
}

// The reference is empty once the wallet has replaced its currencies; callers get null with the
// failing operation already logged, so they need only skip their work.
ResourcesLoot::GoldResource* AmmoShop::Gold(const char* operation) const {
    ResourcesLoot::GoldResource* gold = _goldResource.get();
    if (!gold) engine::Log::Error(std::string("AmmoShop.") + operation + ": there is no level's gold");
    return gold;
}

Weapons::Ammo* AmmoShop::AmmoOrError(const char* operation) const {
    Weapons::Ammo* ammo = _ammo.get();
    if (!ammo) engine::Log::Error(std::string("AmmoShop.") + operation + ": there is no player's Ammo");
    return ammo;
}

InventoryPlayer::Inventory* AmmoShop::InventoryOrError(const char* operation) const {
    InventoryPlayer::Inventory* inventory = _inventory.get();
    if (!inventory) engine::Log::Error(std::string("AmmoShop.") + operation + ": there is no player's Inventory");
    return inventory;
}

void AmmoShop::BuyAmmo(AmmoId ammoId) {
    // Gold is looked up only when the Ammo is there, so one attempt logs at most one missing part.
    Weapons::Ammo* ammo = AmmoOrError("BuyAmmo");
    // Held for the whole purchase, so the gold cannot go away between the test and the payment.
    ResourcesLoot::GoldResource* gold = ammo ? Gold("BuyAmmo") : nullptr;
    if (ammo && gold) {
        bool found = false;
        for (Weapons::AmmoSlot& slot : ammo->AmmoSlots) {
            if (slot.AmmoId != ammoId) continue;
            found = true;
            // Gold equal to the price is enough: 50 buys at a cost of 50, 49 does not. The slot
            // already counts as found, so too little gold logs no error.
            if (slot.Cost() > gold->Amount) continue;
            // The goods first, so the views show the new rounds before the new gold.
            ammo->AddAmmo(ammoId, slot.AddPerBuy());
            gold->Decrease(slot.Cost());
        }
        if (!found)
            engine::Log::Error("AmmoShop.BuyAmmo: the player has no " + Data::NameOf(ammoId) +
                               " ammunition slot; nothing is bought");
    }
    // Raised after a refusal or a missing part too, so listeners must not take it as proof of a
    // sale.
    OnCheckGoldForBuy.Raise();
}

void AmmoShop::BuyAmmunition(AmmunitionId ammunitionId) {
    InventoryPlayer::Inventory* inventory = InventoryOrError("BuyAmmunition");
    ResourcesLoot::GoldResource* gold = inventory ? Gold("BuyAmmunition") : nullptr;
    if (inventory && gold) {
        InventoryPlayer::Ammunition& ammunition = inventory->Ammunition;
        bool found = false;
        // A copy: the change event runs inside the loop.
        const std::vector<InventoryPlayer::IAmmunition*> stacks = ammunition.AmunitionList;
        // The copy holds pointers, not stacks, so the list may change under the loop but the
        // stacks themselves must stay alive.
        for (InventoryPlayer::IAmmunition* stack : stacks) {
            if (stack->GetAmmunitionId() != ammunitionId) continue;
            found = true;
            // Read once, before the increase raises its event, so the price tested is the price
            // paid.
            const int cost = stack->Cost();
            if (cost > gold->Amount) continue;
            ammunition.IncreaseAmunition(ammunitionId, stack->AddPerBuy());
            gold->Decrease(cost);
        }
        if (!found)
            engine::Log::Error("AmmoShop.BuyAmmunition: the player has no " + Data::NameOf(ammunitionId) +
                               " stack; nothing is bought");
    }
    OnCheckGoldForBuy.Raise();
}

// The halves are independent: without the Ammo the stacks' buttons are still priced. Nothing here
// enables a button, so one disabled earlier stays disabled after more gold comes in unless the
// caller makes it interactable first.
void AmmoShop::CheckButtonsForBuy(const AmmoButtons& ammoBtnDictionary,
                                  const AmmunitionButtons& ammunitionBtnDictionary) {
    if (Weapons::Ammo* ammo = AmmoOrError("CheckButtonsForBuy")) {
        for (const auto& [ammoId, button] : ammoBtnDictionary) {
            const Weapons::AmmoSlot* slot = ammo->GetAmmoSlot(ammoId);
            if (!slot) {
                engine::Log::Error("AmmoShop.CheckButtonsForBuy: the player has no " + Data::NameOf(ammoId) +
                                   " ammunition slot to price its button");
                continue;
            }
            CheckGoldForBuy(slot->Cost(), button.get());
        }
    }
    if (InventoryPlayer::Inventory* inventory = InventoryOrError("CheckButtonsForBuy")) {
        const auto& stacks = inventory->Ammunition.AmmunitionDictionary;
        for (const auto& [ammunitionId, button] : ammunitionBtnDictionary) {
            auto it = stacks.find(ammunitionId);
            if (it == stacks.end()) {
                engine::Log::Error("AmmoShop.CheckButtonsForBuy: the player has no " + Data::NameOf(ammunitionId) +
                                   " stack to price its button");
                continue;
            }
            CheckGoldForBuy(it->second->Cost(), button.get());
        }
    }
}

void AmmoShop::CheckGoldForBuy(int cost, engine::Button* button) {
    if (!button) {
        engine::Log::Error("AmmoShop.CheckGoldForBuy: the buy button is missing or destroyed");
        return;
    }
    ResourcesLoot::GoldResource* gold = Gold("CheckGoldForBuy");
    // Exact complement of the purchase test: at a cost of 50, 49 gold disables the button and 50
    // leaves it as it was. Without gold to compare, the button is untouched.
    if (gold && gold->Amount < cost) button->interactable = false;
}

}  // namespace CodeBase::Logic::AmmoShop_
