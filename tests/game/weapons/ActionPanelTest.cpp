/*
 * Drives the action panel of a prepared player rig and checks what it returns, what it raises and
 * which guns are shown. Shots, reloads and throws change the ammo and grenade stocks, and the
 * panel relays them as notices or reads the counts back by weapon. It also has state of its own:
 * the chosen slot and the health packs. Each test, and each slot-press case, builds a fresh rig,
 * because these choices and counts carry over from call to call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ArsenalRig.h"
#include "content/weapons/Grenades.h"
#include "game/defence/Inventory.h"
#include "game/player/PlayerHealth.h"
#include "game/weapons/GrenadeThrowAction.h"

using namespace arsenaltest;

namespace {

// Pairs the amount a notice carries with the magazine read while that notice is being handled.
// Read after the shot, the magazine would be 29 whichever came first, the notice or the store's
// update.
struct AmmoNotice {
    int newAmmoAmount;
    int magazineThen;  // the rifle's magazine as the handler reads it
};

// The bar's view recounts on every notice: the counts it reads then already include the shot.
TEST(ActionPanel, EveryShotAndReloadOfAnyGunBecomesANoticeOfItsReserve) {
    ArsenalRig rig;
    std::vector<AmmoNotice> notices;
    rig.panel->OnAmmoChange.Subscribe(&notices, [&](ActionPanel* sender, const ActionPanel::OnAmmoChangeEventArgs& e) {
        EXPECT_EQ(sender, rig.panel);
        notices.push_back({e.newAmmoAmount, rig.panel->GetCurrentGunAmmoMagazine(WeaponEnum::M16_Gun)});
    });
    rig.Fire();
    ASSERT_EQ(notices.size(), 1u);
    // The shot comes out of the magazine, 30 to 29, so the reserve is still 90.
    EXPECT_EQ(notices[0].newAmmoAmount, 90);
    EXPECT_EQ(notices[0].magazineThen, 29) << "the store took its round first";

    // The flag is up for one frame only, so a single reload is asked for. It moves the one missing
    // round: reserve 90 to 89, magazine 29 to 30.
    rig.flags()->SetReload(true);
    rig.Frames(1);
    rig.flags()->SetReload(false);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].newAmmoAmount, 89) << "the reload's notice comes after the refill";
    EXPECT_EQ(notices[1].magazineThen, 30);

    // Another gun's shot is relayed with that gun's reserve, even when it is 0.
    rig.ammo->SetAmmo(AmmoId::Shotgun, 0);
    // The handler is called directly, so no shotgun round is spent and the notice can only carry
    // the 0 just set.
    rig.panel->GunParentClass_OnShoot(AmmoId::Shotgun, rig.shotgun);
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[2].newAmmoAmount, 0);
}

TEST(ActionPanel, TheCountsOfEachSlotAreThoseOfItsWeapon) {
    ArsenalRig rig;
    // The changed counts keep the three weapons' pairs distinct (90/30, 17/8, 5/1), so a mix-up of
    // slots, or of reserve and magazine, shows.
    rig.ammo->SetAmmo(AmmoId::Shotgun, 17);
    rig.ammo->SetAmmoMagazine(AmmoId::GranadeLauncher, 1);
    struct Case {
        int slot;
        WeaponEnum weapon;
        int reserve, magazine;
    };
    const Case cases[] = {
        {1, WeaponEnum::M16_Gun, 90, 30}, {2, WeaponEnum::shotgun, 17, 8}, {3, WeaponEnum::granadeLauncher, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // CheckSlot also remembers the weapon it finds, so it has to run before GetNewWeaponEnum
        // is read.
        EXPECT_EQ(rig.panel->CheckSlot(c.slot), c.weapon);
        EXPECT_EQ(rig.panel->GetNewWeaponEnum(), c.weapon);
        EXPECT_EQ(rig.panel->GetAmmoAmount(c.weapon), c.reserve);
        EXPECT_EQ(rig.panel->GetCurrentGunAmmoMagazine(c.weapon), c.magazine);
    }
    // A number outside 1 to 4 leaves the slot looked up last.
    EXPECT_EQ(rig.panel->CheckSlot(7), WeaponEnum::granadeLauncher);
    EXPECT_EQ(rig.panel->GetNewWeaponEnum(), WeaponEnum::granadeLauncher);
}

TEST(ActionPanel, ASlotPressChoosesItsWeaponAndAnotherNumberTheLastOneAgain) {
    struct Case {
        const char* what;
        std::vector<int> presses;
        std::vector<WeaponEnum> chosen;
    };
    const Case cases[] = {
        {"each slot",
         {1, 2, 3, 4},
         {WeaponEnum::M16_Gun, WeaponEnum::shotgun, WeaponEnum::granadeLauncher, WeaponEnum{}}},
        {"the same slot twice", {2, 2}, {WeaponEnum::shotgun, WeaponEnum::shotgun}},
        {"0 and 5 after slot 2", {2, 0, 5}, {WeaponEnum::shotgun, WeaponEnum::shotgun, WeaponEnum::shotgun}},
        // Before any choice the weapon is 0, which matches none: every weapon is hidden.
        {"0 first", {0}, {WeaponEnum{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case: "0 first" holds only on a panel where nothing has been chosen
        // yet.
        ArsenalRig rig;
        std::vector<WeaponEnum> chosen;
        rig.panel->OnWeaponChose.Subscribe(&chosen, [&](ActionPanel* sender, const auto& e) {
            EXPECT_EQ(sender, rig.panel);
            chosen.push_back(e.weaponEnum);
        });
        for (int slot : c.presses) rig.panel->ActivateSlot(slot);
        EXPECT_EQ(chosen, c.chosen);
        // Visibility follows the last press alone. After 1, 2, 3, 4 the last choice is the zero
        // value, so all three guns must be hidden.
        const WeaponEnum last = c.chosen.back();
        EXPECT_EQ(rig.Shown(rig.rifle), last == WeaponEnum::M16_Gun);
        EXPECT_EQ(rig.Shown(rig.shotgun), last == WeaponEnum::shotgun);
        EXPECT_EQ(rig.Shown(rig.launcher), last == WeaponEnum::granadeLauncher);
    }
}

TEST(ActionPanel, HealthPacksAreGivenWhileAnyAreLeftWithOrWithoutAListener) {
    ArsenalRig rig;
    int heard = 0;
    rig.panel->healthPackAmount = 1;
    rig.panel->OnHealthPackActivate.Subscribe(&heard, [&](ActionPanel* sender) {
        EXPECT_EQ(sender, rig.panel);
        ++heard;
    });
    auto* health = rig.main->GetPlayerHealth();
    health->currentHealth = 30.0f;
    rig.panel->AcitvateHealthPack();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(rig.panel->GetHealthPackAmount(), 0);
    EXPECT_FLOAT_EQ(health->currentHealth, 80.0f) << "the player heals by 50";
    // With no packs left the press raises no event, and the count stays at 0 instead of going to
    // -1.
    rig.panel->AcitvateHealthPack();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(rig.panel->GetHealthPackAmount(), 0);

    rig.panel->OnHealthPackActivate.Clear();
    rig.panel->healthPackAmount = 2;
    rig.panel->AcitvateHealthPack();
    EXPECT_EQ(rig.panel->GetHealthPackAmount(), 1);
}

TEST(ActionPanel, AWeaponThePlayerDoesNotCarryCountsZeroAndIsReportedOnce) {
    ArsenalRig rig;
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.panel->GetAmmoAmount(WeaponEnum::rocketLauncher), 0);
        EXPECT_EQ(rig.panel->GetCurrentGunAmmoMagazine(WeaponEnum::rocketLauncher), 0);
    }
    // Six lookups, three through each getter, give one error, so both getters share the same
    // once-only report.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("carries no rocketLauncher"));

    // A weapon destroyed after the level started reads as not carried.
    engine::Object::Destroy(rig.shotgun->gameObject());
    rig.Frames(1);
    EXPECT_EQ(rig.panel->GetAmmoAmount(WeaponEnum::shotgun), 0);
    EXPECT_TRUE(log.ContainsError("carries no shotgun"));

    // So does every weapon once the player is gone.
    engine::Object::Destroy(rig.player);
    rig.Frames(1);
    EXPECT_EQ(rig.panel->GetAmmoAmount(WeaponEnum::M16_Gun), 0);
    EXPECT_TRUE(log.ContainsError("no player's WeaponChanger"));
}

TEST(ActionPanel, ItStopsListeningToTheGunsWhenItIsDestroyed) {
    ArsenalRig rig;
    // The event is static and the counts are absolute, so a subscriber left behind by another test
    // would break them.
    EXPECT_EQ(GunParentClass::OnShoot.SubscriberCount(), 3) << "the store, the weapon animator and the bar";
    rig.panel->InitNSubscribes();
    EXPECT_EQ(GunParentClass::OnShoot.SubscriberCount(), 3) << "the phase run again subscribes once";
    engine::Object::Destroy(rig.hub);
    rig.Frames(1);
    EXPECT_EQ(GunParentClass::OnShoot.SubscriberCount(), 2);
    EXPECT_EQ(CodeBase::Weapons::GunReload::OnReload.SubscriberCount(), 1) << "the weapon animator's";
    // The store still hears the shot without the panel: 30 to 29.
    rig.Fire();
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 29);
}

// The bar forwards throws and counts to the player's thrower, whose stock is the inventory's.
TEST(ActionPanel, GrenadeThrowsAndCountsAreThePlayersThrowers) {
    CodeBase::Weapons::GrenadeThrowAction* thrower = nullptr;
    // The rig is held back from starting so that the thrower, added by the edit step, can be given
    // the inventory's ammunition first.
    ArsenalRig rig(
        ArsenalRig::Options{.start = false, .edit = [&](ArsenalRig& r) {
                                thrower = content::weapons::AddGrenadeThrowAndHealing(*r.player).grenadeThrowAction;
                            }});
    thrower->Construct(&rig.main->GetInventory()->Ammunition, nullptr);
    rig.Start();
    EXPECT_EQ(rig.panel->GetGrenadeAmount(), 2);
    EXPECT_EQ(rig.panel->GrenadeThrow(), 1);
    EXPECT_EQ(rig.panel->GrenadeThrow(), 1) << "the cooldown holds the next throw";
    // The cast drops a part of a frame; the extra 0.1 s makes up for it, so the cooldown is surely
    // over.
    rig.Frames(static_cast<int>((content::weapons::GrenadeTuning::throwCoolDown + 0.1f) / kDt));
    EXPECT_EQ(rig.panel->GrenadeThrow(), 0);
    // Waiting again rules out the cooldown as the reason for the next 0.
    rig.Frames(static_cast<int>((content::weapons::GrenadeTuning::throwCoolDown + 0.1f) / kDt));
    EXPECT_EQ(rig.panel->GrenadeThrow(), 0) << "none left: nothing thrown";
    EXPECT_EQ(rig.panel->GetGrenadeAmount(), 0);
}

TEST(ActionPanel, WithoutThePlayersThrowerNoGrenadeIsThrownOrCountedAndThatIsSaidOnce) {
    ArsenalRig rig(ArsenalRig::Options{.edit = [](ArsenalRig& r) { r.main->grenadeThrowAction = nullptr; }});
    engine::LogCapture log;
    EXPECT_EQ(rig.panel->GrenadeThrow(), 0);
    EXPECT_EQ(rig.panel->GetGrenadeAmount(), 0);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("no player's GrenadeThrowAction"));
}

}  // namespace
