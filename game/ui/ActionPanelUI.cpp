/*
 * Shows the ammunition count of the first three weapon slots and the grenade and health pack
 * counts, and passes slot button clicks on to the action bar logic. Construct stores the models,
 * InitNSubscribes attaches the handlers and StartOnLoaded fills the labels; after that, model
 * events keep them current. Disabling the view detaches it, and enabling it attaches it again and
 * redraws everything, so changes missed in between still appear.
 */
#include "game/ui/ActionPanelUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputGate.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/Text.h"
#include "game/defence/Ammunition.h"
#include "game/weapons/Ammo.h"

namespace CodeBase::UI {

using Logic::InventoryPlayer::Ammunition;
using Weapons::AmmoId;

void ActionPanelUI::Construct(Weapons::ActionPanel* actionPanel, Ammunition* ammunition, Weapons::Ammo* ammo) {
    // Constructed again while listening: the handlers move to the new models.
    const bool wasSubscribed = _subscribed;
    // Has to come before the assignments: Unsubscribe works on the stored references, so
    // afterwards it would reach the new models and leave the old ones still calling this view.
    if (wasSubscribed) Unsubscribe();
    _actionPanel = actionPanel;
    _ammo = ammo;
    // The record lives inside the player's inventory, which may go before this view does.
    _ammunition = ammunition;
    if (wasSubscribed) Subscribe();
}

void ActionPanelUI::InitNSubscribes() {
    // Set before Subscribe, which returns early on a disabled view; OnEnable relies on this flag
    // to finish the job later.
    _wired = true;
    Subscribe();
}

// The subscribe phase's steps, in its order; a disabled view takes them when it is enabled.
void ActionPanelUI::Subscribe() {
    // Once, however often the phase runs.
    if (_subscribed) Unsubscribe();
    // Filled before the active check, so that ShowAll can write the ammunition labels even if the
    // view is disabled at start. The order matters: index 0 is slot 1.
    slotTextArray = {pistolText, rifleText, shotGunText};
    if (!isActiveAndEnabled()) return;
    if (Weapons::ActionPanel* panel = _actionPanel.get())
        panel->OnAmmoChange.Subscribe(
            this, [this](Weapons::ActionPanel* sender, const auto& e) { ActionPanel_OnAmmoChange(sender, e); });
    if (Ammunition* ammunition = _ammunition.get())
        ammunition->OnAmmunitionChange.Subscribe(
            this, [this](AmmunitionId id, int amount) { Ammunition_OnAmmunitionChange(id, amount); });
    if (Weapons::Ammo* ammo = _ammo.get())
        ammo->OnAddAmmo.Subscribe(this, [this](AmmoId id, int amount, int magazine, int change) {
            AddAmmoOnAddAmmo(id, amount, magazine, change);
        });
    const engine::Ref<engine::Button>* buttons[] = {&slot1Button, &slot2Button, &slot3Button, &slot4Button};
    // Slots count from 1 and the array from 0. The handler captures slot by value, so each button
    // keeps its own number after the loop has ended.
    for (int slot = 1; slot <= 4; ++slot)
        if (engine::Button* button = buttons[slot - 1]->get())
            button->onClick.Subscribe(this, [this, slot] { PressSlot(slot); });
    // Set even if a model was null above, so a later Construct sees a listening view and
    // subscribes to the models it brings.
    _subscribed = true;
}

void ActionPanelUI::Unsubscribe() {
    if (Weapons::ActionPanel* panel = _actionPanel.get()) panel->OnAmmoChange.Unsubscribe(this);
    if (Ammunition* ammunition = _ammunition.get()) ammunition->OnAmmunitionChange.Unsubscribe(this);
    if (Weapons::Ammo* ammo = _ammo.get()) ammo->OnAddAmmo.Unsubscribe(this);
    for (const engine::Ref<engine::Button>* button : {&slot1Button, &slot2Button, &slot3Button, &slot4Button})
        if (engine::Button* b = button->get()) b->onClick.Unsubscribe(this);
    _subscribed = false;
}

void ActionPanelUI::OnEnable() {
    // Enabling before the subscribe phase attaches nothing; InitNSubscribes does that in its turn.
    if (!_wired || _subscribed) return;
    Subscribe();
    // What happened while it was away is shown now.
    if (isStarted) ShowAll();
}

void ActionPanelUI::OnDisable() {
    if (_subscribed) Unsubscribe();
}

void ActionPanelUI::OnDestroy() {
    // The handlers capture this, so none may stay attached once the view is gone. After OnDisable
    // has detached them, the flag makes this a no-op.
    if (_subscribed) Unsubscribe();
}

void ActionPanelUI::PressSlot(int weaponSlot) {
    if (engine::InputGate::Held()) return;
    // Before construction there is no logic to press.
    if (Weapons::ActionPanel* panel = _actionPanel.get()) panel->ActivateSlot(weaponSlot);
}

void ActionPanelUI::StartOnLoaded() {
    isStarted = true;
    // One missing model is enough for the report, which is logged once however often the start
    // phase runs. If both are missing, the message names only the action bar logic.
    if ((!_actionPanel.get() || !_ammunition.get()) && !_reportedUnconstructed) {
        _reportedUnconstructed = true;
        engine::Log::Error(std::string("ActionPanelUI: started without ") +
                           (!_actionPanel.get() ? "the action bar logic" : "the player's inventory") +
                           "; those counts are not shown");
    }
    ShowAll();
}

void ActionPanelUI::ShowAll() {
    // Each model is checked on its own, so a missing inventory does not keep the weapon counts
    // from being drawn, nor the other way round.
    if (Ammunition* ammunition = _ammunition.get()) {
        UpdateText(grenadeText.get(), ammunition->GetAmunitionAmount(AmmunitionId::Grenade));
        UpdateText(healthPackText.get(), ammunition->GetAmunitionAmount(AmmunitionId::HealthPack));
    }
    UpdateAllAmmoText();
}

void ActionPanelUI::UpdateText(engine::Text* label, int amount) {
    if (label) label->SetText(std::to_string(amount));
}

void ActionPanelUI::UpdateAllAmmoText() {
    Weapons::ActionPanel* panel = _actionPanel.get();
    if (!panel) return;
    int slot = 0;
    for (const engine::Ref<engine::Text>& label : slotTextArray) {
        // The increment comes first, so the first label asks for slot 1 and the last for slot 3.
        const Weapons::WeaponEnum weapon = panel->CheckSlot(++slot);
        // The label shows one sum: an amount of 90 with 30 in the magazine reads 120.
        UpdateText(label.get(), panel->GetAmmoAmount(weapon) + panel->GetCurrentGunAmmoMagazine(weapon));
    }
}

void ActionPanelUI::ActionPanel_OnAmmoChange(Weapons::ActionPanel*,
                                             const Weapons::ActionPanel::OnAmmoChangeEventArgs&) {
    // The event's arguments are not used: the panel is asked again for every cell, so two slots
    // that draw on the same rounds stay in step.
    UpdateAllAmmoText();
}

// Written by kind, bought rifle rounds would show on whatever slots 1 and 2 hold (the shotgun's
// cell among them): every cell is counted again from its own slot's gun instead.
void ActionPanelUI::AddAmmoOnAddAmmo(AmmoId, int, int, int) {
    UpdateAllAmmoText();
}

void ActionPanelUI::UpdateAmmoText(AmmoId ammoId, int amount) {
    switch (ammoId) {
        case AmmoId::Shotgun:
            UpdateText(shotGunText.get(), amount);
            break;
        case AmmoId::Rifle:
            UpdateText(pistolText.get(), amount);
            UpdateText(rifleText.get(), amount);
            break;
        default:
            break;
    }
}

void ActionPanelUI::Ammunition_OnAmmunitionChange(AmmunitionId ammunitionId, int amount) {
    UpdateAmunitionText(ammunitionId, amount);
}

// The amount replaces the label's text and is not added to it, so it has to be the new total, as
// in ShowAll. Other kinds have no label here and are ignored.
void ActionPanelUI::UpdateAmunitionText(AmmunitionId ammunitionId, int amount) {
    switch (ammunitionId) {
        case AmmunitionId::HealthPack:
            UpdateText(healthPackText.get(), amount);
            break;
        case AmmunitionId::Grenade:
            UpdateText(grenadeText.get(), amount);
            break;
        default:
            break;
    }
}

// Switches both kinds of button found under this view. The subscriptions stay as they are, so the
// counts go on updating while the buttons are off.
void ActionPanelUI::ChangeStateButtons(bool state) {
    for (engine::Button* button : GetComponentsInChildren<engine::Button>()) button->interactable = state;
    for (engine::OnScreenButton* button : GetComponentsInChildren<engine::OnScreenButton>()) button->SetEnabled(state);
}

}  // namespace CodeBase::UI
