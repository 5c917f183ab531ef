#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "HudRig.h"
#include "engine/ui/Text.h"
#include "game/data/GameGlobalData.h"
#include "game/ui/AmmoUI.h"
#include "game/ui/AmmoUIPresenter.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/RifleGun.h"
#include "game/weapons/WeaponTypeHolder.h"

using CodeBase::Logic::InventoryPlayer::AmmunitionId;
using CodeBase::UI::AmmoUI;
using CodeBase::Weapons::Ammo;
using CodeBase::Weapons::AmmoId;
using CodeBase::Weapons::AmmoSlot;
using CodeBase::Weapons::WeaponStaticData;
using CodeBase::Weapons::WeaponTypeHolder;

namespace {

// A gun of a given kind, without the rest of the player.
struct KindGun : CodeBase::Weapons::RifleGun {
    explicit KindGun(CodeBase::Weapons::AmmoId kind) { AmmoId = kind; }
};

// The level's ammunition label bound to a store with rifle and shotgun slots, and three weapons
// to show: the rifle, the shotgun and one whose record has weaponID 0.
struct AmmoLabel : ::testing::Test {
    hudtest::HudRig rig;
    content::ui::LevelHud hud = content::ui::AddLevelHud(rig.canvasRoot);
    AmmoUI* view = hud.ammo;
    Ammo* ammo = nullptr;
    KindGun* rifle = nullptr;
    KindGun* shotgun = nullptr;
    WeaponStaticData rifleRecord, shotgunRecord, knifeRecord;
    std::optional<CodeBase::UI::AmmoUIPresenter> presenter;

    void SetUp() override {
        auto* player = engine::GameObject::Create("Player");
        ammo = player->AddComponent<Ammo>();
        ammo->AmmoSlots = {AmmoSlot(AmmoId::Rifle, AmmunitionId::Rifle, 30, 90),
                           AmmoSlot(AmmoId::Shotgun, AmmunitionId::Shotgun, 8, 24)};
        ammo->ConstructSlots({});
        rifle = Gun("Rifle", AmmoId::Rifle);
        shotgun = Gun("Shotgun", AmmoId::Shotgun);
        rifleRecord.weaponID = 2;
        shotgunRecord.weaponID = 3;
        knifeRecord.weaponID = 0;
        presenter.emplace(view, ammo);
        hudtest::HudRig::RunPhases(rig.canvasRoot);
    }

    KindGun* Gun(const char* name, AmmoId kind) {
        auto* gun = engine::GameObject::Create(name)->AddComponent<KindGun>(kind);
        gun->ammoSlot = ammo;
        return gun;
    }
    static void Show(CodeBase::Weapons::GunParentClass* gun, const WeaponStaticData& record) {
        WeaponTypeHolder::OnWeaponChange.Raise(
            nullptr, WeaponTypeHolder::OnWeaponChangeEventArgs{record.weaponID, gun, &record});
    }
    std::string Label() const { return view->ammoText->text; }
};

TEST_F(AmmoLabel, ShowsTheShownGunsMagazineAndReserveThenEveryChangeOfItsKind) {
    Show(rifle, rifleRecord);
    EXPECT_EQ(Label(), "30 / 90");
    ammo->ReduceAmmoMagazine(AmmoId::Rifle);
    EXPECT_EQ(Label(), "29 / 90");
    Show(shotgun, shotgunRecord);
    EXPECT_EQ(Label(), "8 / 24");
    ammo->SetAmmo(AmmoId::Shotgun, -3);  // no event; the next report shows it as it is
    ammo->ReduceAmmoMagazine(AmmoId::Shotgun);
    EXPECT_EQ(Label(), "7 / -3");
}

// Buying one kind while holding another used to put the bought kind's counts on the label.
TEST_F(AmmoLabel, AChangeOfAnotherKindLeavesTheGunInHand) {
    Show(rifle, rifleRecord);
    ammo->AddAmmo(AmmoId::Shotgun, 30);
    EXPECT_EQ(Label(), "30 / 90");
    ammo->ReloadAmmoMagazine(AmmoId::Shotgun, 8);
    EXPECT_EQ(Label(), "30 / 90");
    ammo->ReduceAmmoMagazine(AmmoId::Rifle);
    EXPECT_EQ(Label(), "29 / 90");
    Show(shotgun, shotgunRecord);
    EXPECT_EQ(Label(), "8 / 54");
}

TEST_F(AmmoLabel, AWeaponWithoutAnIdShowsNoAmmunitionWhateverItsGunOrTheStoreHolds) {
    Show(rifle, knifeRecord);
    EXPECT_EQ(Label(), "0 / 0");
    ammo->ReduceAmmoMagazine(AmmoId::Rifle);
    ammo->AddAmmo(AmmoId::Shotgun, 30);
    EXPECT_EQ(Label(), "0 / 0");
    Show(nullptr, rifleRecord);  // a holder without a gun counts the same
    EXPECT_EQ(Label(), "0 / 0");
}

TEST_F(AmmoLabel, BeforeAnyWeaponIsShownEveryChangeIsTaken) {
    EXPECT_EQ(Label(), "- / -");  // the scene's text
    ammo->AddAmmo(AmmoId::Shotgun, 6);
    EXPECT_EQ(Label(), "8 / 30");
}

TEST_F(AmmoLabel, LetsGoOfTheStaticEventWhileDisabledAndWhenDestroyed) {
    const int before = WeaponTypeHolder::OnWeaponChange.SubscriberCount();
    view->SetEnabled(false);
    EXPECT_EQ(WeaponTypeHolder::OnWeaponChange.SubscriberCount(), before - 1);
    Show(rifle, rifleRecord);
    EXPECT_EQ(Label(), "- / -");
    view->SetEnabled(true);
    Show(rifle, rifleRecord);
    EXPECT_EQ(Label(), "30 / 90");

    engine::Object::Destroy(view->gameObject());
    rig.Frame();
    EXPECT_EQ(WeaponTypeHolder::OnWeaponChange.SubscriberCount(), before - 1);
    Show(shotgun, shotgunRecord);  // nothing left to call
}

TEST(AmmoLabelPhases, HearsNothingBeforeItsSubscriptionPhase) {
    hudtest::HudRig rig;
    const auto hud = content::ui::AddLevelHud(rig.canvasRoot);
    hud.ammo->SetEnabled(false);
    hud.ammo->SetEnabled(true);  // enabling before the phase does not subscribe early
    EXPECT_EQ(WeaponTypeHolder::OnWeaponChange.SubscriberCount(), 0);
    hud.ammo->InitNSubscribes();
    EXPECT_EQ(WeaponTypeHolder::OnWeaponChange.SubscriberCount(), 1);
}

}  // namespace
