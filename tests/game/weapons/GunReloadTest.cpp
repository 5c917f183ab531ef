/*
 * Checks what a reload does to the ammo counts, which events it raises and how long it keeps the
 * gun busy. Some tests call Reload directly, others reach it through an empty magazine or the
 * reload flag. BusyFor sets the busy time before the rig constructs the player, and the frame
 * counts follow from it at 64 frames a second. A reload started by input begins within a frame, so
 * that frame comes on top of the 32 busy ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GunRig.h"

using namespace guntest;

namespace {

constexpr float kBusy = 0.5f;  // 32 frames

GunRig::Options BusyFor(float seconds) {
    GunRig::Options o;
    o.edit = [seconds](GunRig& rig) { rig.reload->reloadTimerMax = seconds; };
    return o;
}

// The counts change at once, the store's reports come before OnReload, and the gun is then busy;
// an empty reserve under isReduceAmmo changes and tells nothing. The size comes from the record.
TEST(GunReload, WhatAReloadDoes) {
    // The events list holds the ammo reports as "magazine/reserve" and the word "reload" in the
    // order they arrive. With the reserve in use, 10/100 needs 20 rounds and ends at 30/80, and
    // both reports already carry the final counts. A full magazine still goes through the whole
    // reload, while an empty reserve leaves the list empty and the gun free.
    struct Case {
        const char* what;
        bool isReduceAmmo;
        int magazine, reserve;
        int magazineAfter, reserveAfter;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"without the reserve", false, 3, 0, 30, 0, {"30/0", "reload"}},
        {"from an empty reserve", true, 5, 0, 5, 0, {}},
        {"from a full reserve", true, 10, 100, 30, 80, {"30/80", "30/80", "reload"}},
        {"a full magazine", true, 30, 40, 30, 40, {"30/40", "30/40", "reload"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunRig rig(BusyFor(kBusy));
        rig.reload->isReduceAmmo = c.isReduceAmmo;
        rig.ammo->SetAmmoMagazine(AmmoId::Rifle, c.magazine);
        rig.ammo->SetAmmo(AmmoId::Rifle, c.reserve);
        std::vector<std::string> events;
        rig.ammo->OnAmmoChanged.Subscribe(
            [&](int m, int r, AmmoId) { events.push_back(std::to_string(m) + "/" + std::to_string(r)); });
        CodeBase::Weapons::GunReload::OnReload.Subscribe(&events, [&](GunParentClass* gun) {
            EXPECT_EQ(gun, rig.gun);
            events.push_back("reload");
        });
        rig.reload->Reload(rig.ammo, AmmoId::Rifle);
        EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), c.magazineAfter);
        EXPECT_EQ(rig.ammo->GetAmmo(AmmoId::Rifle), c.reserveAfter);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(rig.reload->GetIsReloading(), !c.events.empty());
    }
}

TEST(GunReload, TheGunDoesNothingForTheBusyTime) {
    GunRig rig(BusyFor(kBusy));
    rig.ammo->SetAmmoMagazine(AmmoId::Rifle, 0);
    rig.Fire();  // the empty magazine asks for the reload
    ASSERT_EQ(rig.reloads.size(), 1u);
    rig.flags()->SetShoot(true);
    rig.Frames(31);
    EXPECT_TRUE(rig.reload->GetIsReloading());
    EXPECT_TRUE(rig.shots.empty());
    EXPECT_TRUE(rig.gun->GetIsShooting()) << "not even the input is read";
    rig.Frames(1);  // the timer ends after this frame's step
    EXPECT_FALSE(rig.reload->GetIsReloading());
    // The timer runs out after the gun's own step, so the held input produces its shot only in the
    // next frame.
    EXPECT_TRUE(rig.shots.empty());
    rig.Frames(1);
    EXPECT_EQ(rig.shots.size(), 1u);
}

TEST(GunReload, AHeldReloadInputReloadsOncePerBusyTime) {
    GunRig rig(BusyFor(kBusy));
    rig.flags()->SetReload(true);
    rig.Frames(1);
    EXPECT_EQ(rig.reloads.size(), 1u);
    rig.Frames(32);  // busy until the step of the 33rd frame has run
    EXPECT_EQ(rig.reloads.size(), 1u);
    EXPECT_FALSE(rig.reload->GetIsReloading());
    rig.Frames(1);
    EXPECT_EQ(rig.reloads.size(), 2u);
    rig.flags()->SetReload(false);
    // This is twice the busy time, enough for the second reload to end and for a third to show if
    // the released flag still counted.
    rig.Frames(64);
    EXPECT_EQ(rig.reloads.size(), 2u);
}

// Hiding the gun stops its routines; the busy time still ends when it would have.
TEST(GunReload, AGunHiddenMidReloadIsFreeWhenTheTimeHasRunOut) {
    struct Case {
        const char* what;
        int hiddenFrames;
        bool busyWhenShown;
    };
    // Eight frames pass before the gun is hidden. Eight hidden ones make 16 of 32, so it is still
    // busy; forty make 48, so it is free as soon as it is shown, with no further frame needed.
    const Case cases[] = {{"shown again within the busy time", 8, true}, {"shown after it", 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunRig rig(BusyFor(kBusy));
        auto* holder = rig.gun->GetComponent<CodeBase::Weapons::WeaponTypeHolder>();
        rig.reload->Reload(rig.ammo, AmmoId::Rifle);
        rig.Frames(8);
        holder->ActivateWeapon(false);
        rig.Frames(c.hiddenFrames);
        holder->ActivateWeapon(true);
        EXPECT_EQ(rig.reload->GetIsReloading(), c.busyWhenShown);
        if (!c.busyWhenShown) continue;
        // For the first case this runs 32 - 8 - 8 - 1 = 15 frames, up to the last busy one. The
        // hidden frames therefore count towards the busy time.
        rig.Frames(32 - 8 - c.hiddenFrames - 1);
        EXPECT_TRUE(rig.reload->GetIsReloading());
        rig.Frames(1);
        EXPECT_FALSE(rig.reload->GetIsReloading());
    }
}

TEST(GunReload, AReloadDuringAReloadStartsTheBusyTimeAgain) {
    GunRig rig(BusyFor(kBusy));
    rig.reload->Reload(rig.ammo, AmmoId::Rifle);
    rig.Frames(16);
    rig.reload->Reload(rig.ammo, AmmoId::Rifle);
    // By now 16 + 31 = 47 frames have passed since the first reload, whose own time would have
    // ended at 32. The gun must still be busy, so the first timer may not free it early.
    rig.Frames(31);
    EXPECT_TRUE(rig.reload->GetIsReloading());
    rig.Frames(1);
    EXPECT_FALSE(rig.reload->GetIsReloading());
}

}  // namespace
