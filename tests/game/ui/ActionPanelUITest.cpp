/*
 * Checks that the action bar's labels follow the hero's rounds, grenades and health packs, and
 * that its buttons choose weapons and use consumables. Tests build an ActionBarRig, which leaves
 * the bar constructed, subscribed and started unless its Options say otherwise. A change in a
 * model then raises a notice, the bar rewrites its labels and Shown() reads them back; presses run
 * the other way, from Click() through the buttons to the logic, the thrower or the healer. Later
 * tests leave out phases, or disable or destroy one side, and count subscribers to see which links
 * remain.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "ActionBarRig.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenButtons.h"
#include "game/weapons/GunReload.h"

using namespace actionbartest;

namespace {

// Reserve plus magazine for the slots, 90 + 30, 24 + 8 and 5 + 1, then the grenades and the packs.
// Changing the rig's counts means changing this and the sums worked out from it below.
const Labels kAtStart{"120", "32", "6", "2", "3"};

TEST(ActionPanelUI, TheStartShowsTheInventoryAndEachSlotsReservePlusMagazine) {
    ActionBarRig rig;
    EXPECT_EQ(rig.Shown(), kAtStart);
    EXPECT_TRUE(rig.view->IsStarted());
    const auto& slots = rig.view->GetSlotTextArray();
    // The array's order ties slots to labels, slot 1 first. It has three entries for four slot
    // buttons, since the fourth slot has no label among the five.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0], rig.view->pistolText);
    EXPECT_EQ(slots[1], rig.view->rifleText);
    EXPECT_EQ(slots[2], rig.view->shotGunText);
    // The recount looks the slots up in order, so the logic is left with slot 3's weapon.
    EXPECT_EQ(rig.arsenal.panel->GetNewWeaponEnum(), WeaponEnum::granadeLauncher);
}

// The rig's slots hold the rifle, the shotgun and the launcher, so "rifleText" shows the shotgun
// and "shotGunText" the launcher: every happening with the guns' rounds counts each slot afresh.
TEST(ActionPanelUI, EachHappeningWritesItsOwnLabels) {
    // A case gives all five labels, not just the changed one, so a happening that also writes a
    // wrong cell fails.
    struct Case {
        const char* what;
        std::function<void(ActionBarRig&)> happen;
        Labels shown;
    };
    // Sums are reserve plus magazine after the change. The shot takes the rifle's magazine from 30
    // to 29, giving 119; ten bought rounds make its reserve 100, giving 130.
    const Case cases[] = {
        {"a rifle shot recounts the slots", [](ActionBarRig& r) { r.arsenal.Fire(); }, {"119", "32", "6", "2", "3"}},
        {"a reload notice recounts them from the store",
         [](ActionBarRig& r) {
             // SetAmmo alone leaves the labels as they were, so the new sums, 4 + 8 = 12 and 0 + 1
             // = 1, can only come from the notice raised after it.
             r.arsenal.ammo->SetAmmo(AmmoId::Shotgun, 4);
             r.arsenal.ammo->SetAmmo(AmmoId::GranadeLauncher, 0);
             CodeBase::Weapons::GunReload::OnReload.Raise(r.arsenal.shotgun);
         },
         {"120", "12", "1", "2", "3"}},
        {"the older gun's reload, which names no gun, recounts nothing",
         [](ActionBarRig& r) {
             // The store is changed so that a recount would be noticed: it would show 0 + 30 = 30
             // where 120 must stay.
             r.arsenal.ammo->SetAmmo(AmmoId::Rifle, 0);
             CodeBase::Weapons::GunReload::OnReload.Raise(nullptr);
         },
         kAtStart},
        {"bought rifle rounds show on the rifle's cell only",
         [](ActionBarRig& r) { r.arsenal.ammo->AddAmmo(AmmoId::Rifle, 10); },
         {"130", "32", "6", "2", "3"}},
        {"bought shells on the shotgun's cell only",
         [](ActionBarRig& r) { r.arsenal.ammo->AddAmmo(AmmoId::Shotgun, 6); },
         {"120", "38", "6", "2", "3"}},
        {"bought launcher rounds on the launcher's cell",
         [](ActionBarRig& r) { r.arsenal.ammo->AddAmmo(AmmoId::GranadeLauncher, 3); },
         {"120", "32", "9", "2", "3"}},
        {"bought rounds of a gun no slot holds change no cell",
         [](ActionBarRig& r) { r.arsenal.ammo->AddAmmo(AmmoId::Pistol, 3); }, kAtStart},
        {"a grenade taken",
         [](ActionBarRig& r) { r.ammunition.ReduceAmunition(AmmunitionId::Grenade); },
         {"120", "32", "6", "1", "3"}},
        {"health packs bought",
         [](ActionBarRig& r) { r.ammunition.IncreaseAmunition(AmmunitionId::HealthPack, 2); },
         {"120", "32", "6", "2", "5"}},
        {"other inventory kinds change no label",
         [](ActionBarRig& r) {
             // These kinds share the notice with grenades and health packs, so the bar has to tell
             // them apart by id; a mix-up would add 9 to a label.
             for (AmmunitionId id : {AmmunitionId::BidGrenade, AmmunitionId::BigHealthPack, AmmunitionId::Rifle})
                 r.ammunition.IncreaseAmunition(id, 9);
         },
         kAtStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case, so that the expected labels start from kAtStart and not from
        // the case before.
        ActionBarRig rig;
        c.happen(rig);
        EXPECT_EQ(rig.Shown(), c.shown);
    }
}

TEST(ActionPanelUI, SlotButtonsChooseTheirSlotsWeapons) {
    ActionBarRig rig;
    std::vector<WeaponEnum> chosen;
    // Subscribed once the rig has started, so the list holds only choices made by the presses
    // below.
    rig.arsenal.panel->OnWeaponChose.Subscribe(&chosen,
                                               [&](ActionPanel*, const auto& e) { chosen.push_back(e.weaponEnum); });
    struct Press {
        const char* button;
        WeaponEnum shown;
    };
    // Slot3 comes twice running because pressing the slot already in hand still reports a choice.
    const Press presses[] = {{"Slot2", WeaponEnum::shotgun},
                             {"Slot3", WeaponEnum::granadeLauncher},
                             {"Slot3", WeaponEnum::granadeLauncher},
                             // Slot 4 holds no weapon: everything is put away.
                             {"Slot4", WeaponEnum{}},
                             {"Slot1", WeaponEnum::M16_Gun}};
    std::vector<WeaponEnum> expected;
    for (const Press& p : presses) {
        SCOPED_TRACE(p.button);
        rig.Click(p.button);
        expected.push_back(p.shown);
        // The whole list is compared after each press, so a press that chose twice, or not at all,
        // fails under its own name.
        EXPECT_EQ(chosen, expected);
        EXPECT_EQ(rig.ShownWeapon(), p.shown);
    }
    // The consumables' buttons choose no weapon, and a label over a button never takes its press.
    rig.Click("GrenadeThrow");
    // The path leads to the label inside the button, so the click lands at the label's centre and
    // must still count as a press of Slot2.
    rig.Click("Slot2/Count");
    // Five presses from the table and the one through the label; the grenade button added none.
    EXPECT_EQ(chosen.size(), std::size(presses) + 1);
    EXPECT_EQ(rig.ShownWeapon(), WeaponEnum::shotgun);
}

// The bar's grenade and health-pack buttons are the named buttons the thrower and the healer ask
// for; what they take shows through the inventory's notice.
TEST(ActionPanelUI, TheConsumablesButtonsThrowAndHealAndTheirCountsFollow) {
    ActionBarRig rig;
    auto* health = rig.arsenal.main->GetPlayerHealth();
    rig.Frames(1);  // the health fills up on its first frame
    // Set after that frame, or the filling would overwrite it. One pack then heals 50, from 20 to
    // 70, well short of a cap that could hide the amount.
    health->currentHealth = 20.0f;
    rig.Click("GrenadeThrow");
    EXPECT_EQ(rig.ammunition.GetAmunitionAmount(AmmunitionId::Grenade), 1);
    rig.Click("HealthPack");
    EXPECT_FLOAT_EQ(health->currentHealth, 70.0f);
    EXPECT_EQ(rig.Shown(), (Labels{"120", "32", "6", "1", "2"}));
}

TEST(ActionPanelUI, SwitchedOffTheBarTakesNoPressUntilSwitchedOnAgain) {
    ActionBarRig rig;
    // An object hidden at the call keeps its flags.
    engine::GameObject* hidden = rig.Rect("Slot4")->gameObject();
    // Hidden only while the bar is switched off, then shown again so that the checks and the later
    // click can reach it.
    hidden->SetActive(false);
    rig.view->ChangeStateButtons(false);
    hidden->SetActive(true);
    for (engine::Button* b : rig.view->GetComponentsInChildren<engine::Button>())
        EXPECT_EQ(b->interactable, b->gameObject() == hidden) << b->gameObject()->name();
    // On-screen buttons are switched off as components, while ordinary ones lose their
    // interactable flag; both must change for a consumable's button to go dead.
    for (engine::OnScreenButton* b : rig.view->GetComponentsInChildren<engine::OnScreenButton>())
        EXPECT_FALSE(b->enabled()) << b->buttonName;

    rig.Click("Slot2");
    rig.Click("GrenadeThrow");
    rig.Click("HealthPack");
    // The rifle shown at the start is still in hand, so the click on Slot2 chose nothing.
    EXPECT_EQ(rig.ShownWeapon(), WeaponEnum::M16_Gun);
    EXPECT_EQ(rig.Shown(), kAtStart) << "nothing thrown, nothing used";
    rig.Click("Slot4");
    EXPECT_EQ(rig.ShownWeapon(), WeaponEnum{}) << "the hidden one still answers";

    rig.view->ChangeStateButtons(true);
    rig.Click("Slot2");
    EXPECT_EQ(rig.ShownWeapon(), WeaponEnum::shotgun);
    rig.Click("GrenadeThrow");
    // Index 3 is the grenade label, down from 2 to 1: the throw works again after the switch.
    EXPECT_EQ(rig.Shown()[3], "1");
}

TEST(ActionPanelUI, APressBeforeConstructionIsIgnored) {
    ActionBarRig rig(ActionBarRig::Options{.construct = false, .subscribe = false, .start = false});
    rig.arsenal.Start();  // the rifle is shown
    rig.Click("Slot2");
    EXPECT_EQ(rig.ShownWeapon(), WeaponEnum::M16_Gun);

    // Subscribed without its models: presses still go nowhere, and the start says what is missing.
    engine::LogCapture log;
    // This one subscription has to serve to the end of the test; the phase is not run again after
    // the late Construct.
    rig.view->InitNSubscribes();
    rig.view->StartOnLoaded();
    rig.Click("Slot2");
    EXPECT_EQ(rig.ShownWeapon(), WeaponEnum::M16_Gun);
    rig.view->StartOnLoaded();
    // The start ran twice without models, yet the error is logged once.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("ActionPanelUI: started without the action bar logic"));

    // Constructed late, the listeners reach the logic and the notices reach the labels.
    rig.Construct();
    rig.Click("Slot2");
    EXPECT_EQ(rig.ShownWeapon(), WeaponEnum::shotgun);
    rig.arsenal.ammo->AddAmmo(AmmoId::Shotgun, 1);
    // The shotgun's slot now sums to 25 + 8 = 33. The other slots are filled in by the same
    // recount, while the last two labels stay empty because neither a completed start nor an
    // inventory notice has written them.
    EXPECT_EQ(rig.Shown(), (Labels{"120", "33", "6", "", ""})) << "the purchase recounts the slots only";
}

// Subscriber counts of the events the bar listens to, with a defaulted comparison so that two
// snapshots can be checked in one go.
struct Listeners {
    int ammoChange, addAmmo, inventory, slotClicks;
    bool operator==(const Listeners&) const = default;
};
Listeners Count(const ActionBarRig& rig) {
    int clicks = 0;
    for (const auto* b :
         {&rig.view->slot1Button, &rig.view->slot2Button, &rig.view->slot3Button, &rig.view->slot4Button})
        clicks += b->get()->onClick.SubscriberCount();
    // The model counts are totals that may include other listeners, so tests compare them with an
    // earlier snapshot and expect a difference of one.
    return {rig.arsenal.panel->OnAmmoChange.SubscriberCount(), rig.arsenal.ammo->OnAddAmmo.SubscriberCount(),
            rig.ammunition.OnAmmunitionChange.SubscriberCount(), clicks};
}

TEST(ActionPanelUI, ItLetsGoOfEverythingWhileDisabledAndCatchesUpWhenEnabled) {
    struct Case {
        const char* what;
        std::function<void(ActionBarRig&, bool on)> set;
    };
    // Both ways of turning the bar off must behave alike: the component by itself, and the object
    // that carries it.
    const Case cases[] = {
        {"the component", [](ActionBarRig& r, bool on) { r.view->SetEnabled(on); }},
        {"its object", [](ActionBarRig& r, bool on) { r.view->gameObject()->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionBarRig rig;
        const Listeners listening = Count(rig);
        EXPECT_EQ(listening.slotClicks, 4);
        rig.view->InitNSubscribes();
        EXPECT_EQ(Count(rig), listening) << "the phase run again subscribes once";

        c.set(rig, false);
        // One listener fewer on each model event, but zero on the slot buttons, where the bar's
        // four were the only ones.
        EXPECT_EQ(Count(rig), (Listeners{listening.ammoChange - 1, listening.addAmmo - 1, listening.inventory - 1, 0}));
        rig.arsenal.Fire();
        rig.ammunition.ReduceAmunition(AmmunitionId::Grenade);
        // Pressed directly on the button, not with the mouse, so the press also happens when the
        // whole object is inactive.
        rig.view->slot2Button.get()->Press();
        // The models have moved on to 119 rounds and one grenade; the labels keep the old numbers
        // until the bar is enabled.
        EXPECT_EQ(rig.Shown(), kAtStart);
        EXPECT_EQ(rig.ShownWeapon(), WeaponEnum::M16_Gun);

        c.set(rig, true);
        // Enabling takes up the same subscriptions again, without another call of InitNSubscribes.
        EXPECT_EQ(Count(rig), listening);
        EXPECT_EQ(rig.Shown(), (Labels{"119", "32", "6", "1", "3"})) << "what it missed";
        rig.Click("Slot2");
        EXPECT_EQ(rig.ShownWeapon(), WeaponEnum::shotgun);
    }
}

TEST(ActionPanelUI, DestroyedItLeavesItsModelsAndOutlivingThemIsSafe) {
    {
        ActionBarRig rig;
        const Listeners listening = Count(rig);
        engine::Object::Destroy(rig.view->gameObject());
        rig.Frames(1);
        // Read after a frame has passed since Destroy; by then the bar must have dropped its one
        // listener on each event.
        EXPECT_EQ(rig.arsenal.panel->OnAmmoChange.SubscriberCount(), listening.ammoChange - 1);
        EXPECT_EQ(rig.arsenal.ammo->OnAddAmmo.SubscriberCount(), listening.addAmmo - 1);
        EXPECT_EQ(rig.ammunition.OnAmmunitionChange.SubscriberCount(), listening.inventory - 1);
        // These raise the events the bar used to hear. Nothing is compared afterwards: the point
        // is that no listener left behind runs on the destroyed bar.
        rig.arsenal.Fire();
        rig.ammunition.ReduceAmunition(AmmunitionId::Grenade);
        rig.arsenal.ammo->AddAmmo(AmmoId::Rifle, 1);
    }
    {
        // The player and the hub go first; the bar is pressed, recounted and switched, then goes.
        ActionBarRig rig;
        engine::Object::Destroy(rig.arsenal.player);
        engine::Object::Destroy(rig.arsenal.hub);
        rig.Frames(1);
        rig.Click("Slot2");
        rig.Click("GrenadeThrow");
        // Called directly because no notice is left to cause a recount; without its models it must
        // leave the labels alone.
        rig.view->UpdateAllAmmoText();
        rig.view->ChangeStateButtons(false);
        rig.view->ChangeStateButtons(true);
        // Shown() reads only the labels, so it still works here. They keep the last counts and are
        // not cleared or set to zero.
        EXPECT_EQ(rig.Shown(), kAtStart);
        engine::Object::Destroy(rig.view->gameObject());
        rig.Frames(1);
    }
}

}  // namespace
