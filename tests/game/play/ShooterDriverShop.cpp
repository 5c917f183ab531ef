// The bus's shop: what to buy and the clicks that buy it.
#include "ShooterDriver.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/architecture/LevelServices.h"
#include "game/defence/AmmunitionId.h"
#include "game/defence/Inventory.h"
#include "game/defence/ResourceLoot.h"
#include "game/defence/ResourcesService.h"
#include "game/player/PlayerMain.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/AmmoId.h"

namespace play {

using AmmoId = CodeBase::Weapons::AmmoId;
using AmmunitionId = CodeBase::Logic::InventoryPlayer::AmmunitionId;

bool ShooterDriver::ShopErrand(engine::InputSystem* input, CodeBase::Player::PlayerMain& player,
                               CodeBase::Player::PlayerLook& look, const glm::vec3& at) {
    CodeBase::Weapons::Ammo* ammo = player.ammo;
    if (!ammo) return false;
    const bool wants = !NextBuy(player).empty();
    engine::GameObject* zone = Active("AmmoShop");
    if (!zone || _noShop || (!wants && !_shopping)) return false;
    // A buy button only works while the window is open: into the zone until the SHOP button
    // shows, Escape to free the cursor (the interface takes no clicks from a locked one), open,
    // buy, close.
    engine::GameObject* open = Active(tuning.shopButtonName);
    if (!_shopping && !open) {
        if (WalkTo(input, look, at, zone->transform()->position(), 0.2f)) return true;
        _noShop = true;  // at the zone and no button: this level has no shop to buy from
        return false;
    }
    Walk(input, false);
    if (_frame < _shopWaitUntil) return true;
    _shopWaitUntil = _frame + 6;
    // Shopping from the Escape on: a view that took the cursor back in between would lock it
    // again before the window could be opened.
    if (wants) _shopping = true;
    if (!CursorFree()) {
        Tap(input, engine::KeyCode::Escape);
        return true;
    }
    if (wants) {
        if (open) return Click(input, open);
        engine::GameObject* b = Active(NextBuy(player));
        auto* button = b ? b->GetComponent<engine::Button>() : nullptr;
        if (button && button->interactable) {
            if (Click(input, b)) {
                ++_tally.buyClicks;
                _shopped = true;
            }
            return true;
        }
    }
    // Done, or nothing it can afford: close the window; the next frames take the cursor back.
    _shopping = false;
    if (engine::GameObject* close = Active(tuning.closeShopButtonName)) Click(input, close);
    return true;
}

std::string ShooterDriver::NextBuy(CodeBase::Player::PlayerMain& player) const {
    CodeBase::Weapons::Ammo* ammo = player.ammo;
    auto* inventory = player.inventory;
    if (!ammo || !inventory) return {};
    const int gold = Gold();
    if (gold < tuning.shopGoldAtLeast) return {};
    auto payable = [gold](int cost) { return cost > 0 && cost <= gold; };
    auto buysLeft = [ammo](AmmoId id) {
        const CodeBase::Weapons::AmmoSlot* slot = ammo->GetAmmoSlot(id);
        const int per = slot ? std::max(slot->AddPerBuy(), 1) : 1;
        return static_cast<float>(ammo->GetAmmo(id) + ammo->GetAmmoMagazine(id)) / static_cast<float>(per);
    };
    auto cost = [ammo](AmmoId id) {
        const CodeBase::Weapons::AmmoSlot* slot = ammo->GetAmmoSlot(id);
        return slot ? slot->Cost() : 0;
    };
    const bool rifleLow = ammo->GetAmmo(AmmoId::Rifle) < tuning.buyBelowRifle && payable(cost(AmmoId::Rifle));
    const bool shotgunLow = ammo->GetAmmo(AmmoId::Shotgun) < tuning.buyBelowShotgun && payable(cost(AmmoId::Shotgun));
    if (rifleLow && (!shotgunLow || buysLeft(AmmoId::Rifle) <= buysLeft(AmmoId::Shotgun))) return "RifleAmmoBuy";
    if (shotgunLow) return "ShotgunAmmoBuy";
    const auto& stacks = inventory->Ammunition.AmmunitionDictionary;
    auto stackCost = [&stacks](AmmunitionId id) {
        auto it = stacks.find(id);
        return it != stacks.end() && it->second ? it->second->Cost() : 0;
    };
    auto has = [inventory](AmmunitionId id) { return inventory->Ammunition.GetAmunitionAmount(id); };
    if (has(AmmunitionId::Grenade) < tuning.wantGrenades && payable(stackCost(AmmunitionId::Grenade)))
        return "GrenadeBuy";
    if (has(AmmunitionId::HealthPack) < 1 && payable(stackCost(AmmunitionId::HealthPack))) return "HealthPackBuy";
    return {};
}

bool ShooterDriver::Dry(CodeBase::Player::PlayerMain& player) {
    const CodeBase::Weapons::Ammo* ammo = player.ammo;
    if (!ammo) return false;
    int left = 0;
    for (AmmoId id : {AmmoId::Rifle, AmmoId::Shotgun}) left += ammo->GetAmmo(id) + ammo->GetAmmoMagazine(id);
    return left == 0;
}

bool ShooterDriver::TakeCursor(engine::InputSystem* input) {
    if (_shopping || !CursorFree() || _clickHeld || _frame < _shopWaitUntil) return false;
    _shopWaitUntil = _frame + 6;
    Fire(input, false);
    // A window left open (shopping cut short by a zombie) takes the click: close it first.
    if (engine::GameObject* close = Active(tuning.closeShopButtonName)) return Click(input, close);
    input->QueueMouseMoveTo(
        {0.3f * static_cast<float>(engine::Screen::width()), 0.6f * static_cast<float>(engine::Screen::height())});
    input->QueueMouseButton(0, true);
    _clickHeld = true;
    return true;
}

int ShooterDriver::Gold() {
    auto* hub = engine::Runtime::Current().FindObjectOfType<CodeBase::Infrastructure::LevelServices>(false);
    auto* wallet = hub ? hub->ResourcesService : nullptr;
    return wallet ? wallet->GetResourceAmount(CodeBase::Logic::ResourcesLoot::ResourcesId::Gold) : 0;
}

}  // namespace play
