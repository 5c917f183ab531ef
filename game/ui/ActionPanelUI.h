#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/IStartable.h"
#include "game/data/AmmoId.h"
#include "game/data/AmmunitionId.h"
#include "game/weapons/ActionPanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace CodeBase::Logic::InventoryPlayer {
class Ammunition;
}  // namespace CodeBase::Logic::InventoryPlayer
namespace CodeBase::Weapons {
class Ammo;
}

namespace CodeBase::UI {

// The action bar on the level canvas: five counts (slots 1 to 3, grenades, health packs) and four
// slot buttons that choose weapons through the bar's logic. It only shows and forwards; the shop
// switches its controls off while it is open.
class ActionPanelUI : public engine::Component,
                      public Infrastructure::IInitializable,
                      public Infrastructure::IStartable {
public:
    using AmmunitionId = Logic::InventoryPlayer::AmmunitionId;

    engine::Ref<engine::Button> slot1Button;
    engine::Ref<engine::Button> slot2Button;
    engine::Ref<engine::Button> slot3Button;
    engine::Ref<engine::Button> slot4Button;
    engine::Ref<engine::Text> healthPackText;
    // The labels of slots 1, 2 and 3, whatever weapons those slots hold.
    engine::Ref<engine::Text> pistolText;
    engine::Ref<engine::Text> rifleText;
    engine::Ref<engine::Text> shotGunText;
    engine::Ref<engine::Text> grenadeText;

    void Construct(Weapons::ActionPanel* actionPanel, Logic::InventoryPlayer::Ammunition* ammunition,
                   Weapons::Ammo* ammo);
    void InitNSubscribes() override;
    void StartOnLoaded() override;

    void UpdateText(engine::Text* label, int amount);
    // Slot n's label gets the reserve plus the magazine of slot n's weapon, read afresh.
    void UpdateAllAmmoText();
    void ActionPanel_OnAmmoChange(Weapons::ActionPanel* sender, const Weapons::ActionPanel::OnAmmoChangeEventArgs& e);
    // A purchase recounts every slot label, whatever kind was bought.
    void AddAmmoOnAddAmmo(Weapons::AmmoId ammoId, int ammoAmount, int ammoMagazine, int changeAmount);
    // Rifle ammunition goes to the labels of slots 1 and 2 alike, shotgun to slot 3's; other kinds
    // have no label.
    void UpdateAmmoText(Weapons::AmmoId ammoId, int amount);
    void Ammunition_OnAmmunitionChange(AmmunitionId ammunitionId, int amount);
    void UpdateAmunitionText(AmmunitionId ammunitionId, int amount);
    // Every button and named on-screen button on this object and its active descendants; those on
    // inactive objects keep their flags.
    void ChangeStateButtons(bool state);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsStarted() const { return isStarted; }
    const std::vector<engine::Ref<engine::Text>>& GetSlotTextArray() const { return slotTextArray; }

private:
    void Subscribe();
    void Unsubscribe();
    void PressSlot(int weaponSlot);
    void ShowAll();

    // The bar's logic and the player's stores belong to other roots of the level.
    engine::Ref<Weapons::ActionPanel> _actionPanel;
    std::vector<engine::Ref<engine::Text>> slotTextArray;
    engine::Ref<Logic::InventoryPlayer::Ammunition> _ammunition;
    engine::Ref<Weapons::Ammo> _ammo;
    bool isStarted = false;

    // Whether the subscribe phase has run, and whether the handlers are in place now: a disabled
    // view lets go of everything and takes it up again, recounted, when enabled.
    bool _wired = false;
    bool _subscribed = false;
    bool _reportedUnconstructed = false;
};

}  // namespace CodeBase::UI
