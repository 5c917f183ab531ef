/*
 * Runs the shop window: gathers the scene's rows and buttons into lists, writes the prices, and
 * opens and closes the window while holding the action bar off. Construct has to come first, since
 * InitNSubscribes subscribes to the shop it stores and StartOnLoaded prices the rows it collected.
 * From then on the view reacts to clicks and to two events of the shop: one shows or hides the
 * open button, the other asks for the buy buttons to be checked again. Both button lists go to the
 * shop's CheckButtonsForBuy, on opening and on that second event.
 */
#include "game/ui/AmmoShopUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/IStaticDataService.h"
#include "game/data/EnumNames.h"
#include "game/data/GameGlobalData.h"
#include "game/ui/ActionPanelUI.h"

namespace CodeBase::Logic::AmmoShop_ {

using InventoryPlayer::AmmunitionId;
using Weapons::AmmoId;

namespace {
// Only logs, so every caller carries on with whatever it can still do.
void Missing(const char* operation, const std::string& what) {
    engine::Log::Error(std::string("AmmoShopUI.") + operation + ": " + what + " is missing or destroyed");
}
}  // namespace

void AmmoShopUI::Construct(Infrastructure::AudioService* audioService,
                           Infrastructure::IStaticDataService* staticDataService, AmmoShop* ammoShop,
                           UI::ActionPanelUI* actionPanelUI) {
    _audioService = audioService;
    _staticDataService = staticDataService;
    _ammoShop = ammoShop;
    _actionPanelUI = actionPanelUI;
    if (!ammoShop) Missing("Construct", "the bus's AmmoShop");
    if (!staticDataService) Missing("Construct", "the static data");

    // Cleared first so that a second Construct rebuilds the rows instead of taking each of them
    // for a repeat.
    AmmunitionDictionary.clear();
    for (const AmmoShopUIInfo& row : ShopUiInfoList) {
        bool repeated = false;
        // The list is a vector of pairs and does not reject duplicates itself. The first row of a
        // kind wins: of Grenade, HealthPack, Grenade the third is logged and left out, so
        // UpdateCost never visits it.
        for (const auto& [id, kept] : AmmunitionDictionary) repeated = repeated || id == row.AmmunitionId;
        if (repeated) {
            engine::Log::Error("AmmoShopUI.Construct: a second row of kind " + Data::NameOf(row.AmmunitionId) +
                               " is skipped");
            continue;
        }
        AmmunitionDictionary.emplace_back(row.AmmunitionId, row);
    }
    AmmoBtnDictionary = {{AmmoId::Rifle, rifleAmmoBtn}, {AmmoId::Shotgun, shotgunAmmoBtn}};
    AmmunitionBtnDictionary = {{AmmunitionId::HealthPack, healthPackBtn}, {AmmunitionId::Grenade, grenadeBtn}};
}

void AmmoShopUI::InitNSubscribes() {
    if (engine::Button* open = shopButton.get()) open->onClick.Subscribe(this, [this] { OpenShop(); });
    else Missing("InitNSubscribes", "the shop button");
    if (engine::Button* close = closeButton.get()) close->onClick.Subscribe(this, [this] { CloseShop(); });
    else Missing("InitNSubscribes", "the close button");
    // The flag is set only when there was a shop to subscribe to; otherwise OnDestroy has nothing
    // to undo.
    if (AmmoShop* ammoShop = _ammoShop.get()) {
        ammoShop->OnShowButton.Subscribe(this, [this](bool state) { ShowShopButton(state); });
        ammoShop->OnCheckGoldForBuy.Subscribe(this, [this] { OnCheckGoldForBuy(); });
        _subscribed = true;
    }
    SetShown(shopButton.get(), false);
}

void AmmoShopUI::StartOnLoaded() {
    SetShown(shopButton.get(), false);
    if (engine::GameObject* window = shop.get()) window->SetActive(false);
    else Missing("StartOnLoaded", "the shop window");
    UpdateCost(_staticDataService);
}

void AmmoShopUI::OnDestroy() {
    AmmoShop* ammoShop = _ammoShop.get();
    if (!_subscribed || !ammoShop) return;
    // Handlers are removed by owner, the same pointer that was given to Subscribe, so no
    // subscription ids need keeping.
    ammoShop->OnShowButton.Unsubscribe(static_cast<const void*>(this));
    ammoShop->OnCheckGoldForBuy.Unsubscribe(static_cast<const void*>(this));
}

void AmmoShopUI::UpdateCost(Infrastructure::IStaticDataService* staticData) {
    const StaticData::GameGlobalData* global = staticData ? staticData->ForGameGlobalData() : nullptr;
    if (!global) engine::Log::Error("AmmoShopUI.UpdateCost: there is no global data with the shop's prices");
    // The loop runs even without global data: the labels then keep their scene text, but the
    // buttons still get their click sound.
    for (auto& [id, row] : AmmunitionDictionary) {
        const std::string kind = Data::NameOf(id);
        if (global) {
            auto price = global->AmmunitionBuyInfoDictionary.find(id);
            if (price == global->AmmunitionBuyInfoDictionary.end()) {
                engine::Log::Error("AmmoShopUI.UpdateCost: the price list has no entry for " + kind);
            } else {
                // A price entry with Cost 50 and AddPerBuy 3 writes "50" here and "x3" below. The
                // amount label is optional, so its absence is not logged.
                if (engine::Text* cost = row.CostText.get()) cost->SetText(std::to_string(price->second.Cost));
                else Missing("UpdateCost", "the price label of " + kind);
                if (engine::Text* amount = row.AmountText.get())
                    amount->SetText("x" + std::to_string(price->second.AddPerBuy));
            }
        }
        if (engine::Button* button = row.Button.get())
            button->onClick.Subscribe(this, [this] { PlayShopUIButtonSfx(); });
        else Missing("UpdateCost", "the buy button of " + kind);
    }
}

void AmmoShopUI::OpenShop() {
    PlayShopUIButtonSfx();
    // Checked before the window is activated, so it does not appear with the button states of an
    // earlier visit.
    if (AmmoShop* ammoShop = _ammoShop.get()) ammoShop->CheckButtonsForBuy(AmmoBtnDictionary, AmmunitionBtnDictionary);
    else Missing("OpenShop", "the bus's AmmoShop");
    // The bar stays off until CloseShop passes true, so the two calls must stay paired.
    ChangeActionBar(false);
    if (engine::GameObject* window = shop.get()) window->SetActive(true);
    else Missing("OpenShop", "the shop window");
    SetShown(shopButton.get(), false);
}

void AmmoShopUI::CloseShop() {
    ChangeActionBar(true);
    SetShown(shopButton.get(), true);
    PlayShopUIButtonSfx();
    if (engine::GameObject* window = shop.get()) window->SetActive(false);
    // Only closing enables again: gold gained while shopping shows at the next opening.
    for (engine::Button* button : {rifleAmmoBtn.get(), shotgunAmmoBtn.get(), healthPackBtn.get(), grenadeBtn.get()})
        if (button) button->interactable = true;
}

void AmmoShopUI::ShowShopButton(bool state) {
    SetShown(shopButton.get(), state);
}

void AmmoShopUI::OnCheckGoldForBuy() {
    // A missing shop is passed over in silence here, because the event that leads to this handler
    // comes from the shop itself.
    if (AmmoShop* ammoShop = _ammoShop.get()) ammoShop->CheckButtonsForBuy(AmmoBtnDictionary, AmmunitionBtnDictionary);
}

void AmmoShopUI::PlayShopUIButtonSfx() {
    if (Infrastructure::AudioService* audio = _audioService.get())
        audio->PlaySfx(Infrastructure::AudioId::Shop_UIButtons);
}

void AmmoShopUI::ChangeActionBar(bool state) {
    if (UI::ActionPanelUI* bar = _actionPanelUI.get()) bar->ChangeStateButtons(state);
}

// Switches the whole game object rather than the component. Null is accepted, so callers can pass
// the result of get() unchecked.
void AmmoShopUI::SetShown(engine::Component* target, bool shown) {
    if (target) target->gameObject()->SetActive(shown);
}

}  // namespace CodeBase::Logic::AmmoShop_
