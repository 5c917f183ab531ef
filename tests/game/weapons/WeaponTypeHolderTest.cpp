/*
 * Shows and hides a weapon through its holder and checks the companion object, the log and the
 * change event. OnWeaponChange belongs to the class, not to one holder, so each test subscribes
 * its own handler, keyed by the address of a local variable, before it calls ActivateWeapon, and
 * then reads what the handler stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GunRig.h"

using CodeBase::Weapons::WeaponTypeHolder;
using namespace guntest;

namespace {

struct Change {
    WeaponTypeHolder* sender;
    int weaponID;
    GunParentClass* gun;
    const CodeBase::Weapons::WeaponStaticData* record;
};

TEST(WeaponTypeHolder, ShowingTheWeaponShowsItsCompanionAndTellsWhichWeaponItIs) {
    GunRig rig;
    auto* holder = rig.gun->GetComponent<WeaponTypeHolder>();
    auto* companion = engine::GameObject::Create("Hands");
    holder->parent = companion;
    std::vector<Change> changes;
    WeaponTypeHolder::OnWeaponChange.Subscribe(&changes, [&](WeaponTypeHolder* sender, const auto& e) {
        changes.push_back({sender, e.weaponID, e.gun, e.WeaponStaticData});
    });
    engine::LogCapture log;

    // Hiding goes first, while the list is still empty, so the single entry checked further down
    // must come from showing.
    holder->ActivateWeapon(false);
    EXPECT_FALSE(rig.gun->gameObject()->activeSelf());
    EXPECT_FALSE(companion->activeSelf());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(log.Count("Action"), 0);

    holder->ActivateWeapon(true);
    EXPECT_TRUE(rig.gun->gameObject()->activeSelf());
    EXPECT_TRUE(companion->activeSelf());
    EXPECT_EQ(log.Count("Action"), 1);
    // Stops the test unless there is exactly one entry, since the lines below index the list.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].sender, holder);
    EXPECT_EQ(changes[0].gun, rig.gun);
    ASSERT_NE(changes[0].record, nullptr);
    EXPECT_EQ(changes[0].record, holder->WeaponData());
    EXPECT_EQ(changes[0].record->weaponEnum, CodeBase::Weapons::WeaponEnum::M16_Gun);
    EXPECT_EQ(changes[0].weaponID, changes[0].record->weaponID);
    EXPECT_EQ(holder->GetWeaponClass(), changes[0].record->weaponClass);
}

// Shown before the event: a weapon never active before has woken and found its gun by then.
TEST(WeaponTypeHolder, AWeaponShownForTheFirstTimeHasFoundItsGun) {
    GunRig rig;
    auto* weapon = engine::GameObject::Create("Spare");
    // Switched off before its components are added, so neither has woken yet and the holder still
    // reports no gun until ActivateWeapon(true).
    weapon->SetActive(false);
    auto* gun = weapon->AddComponent<CodeBase::Weapons::RifleGun>();
    auto* holder = weapon->AddComponent<WeaponTypeHolder>();
    holder->staticData = rig.gun->GetComponent<WeaponTypeHolder>()->staticData;
    EXPECT_EQ(holder->GetCurrentGun(), nullptr);
    GunParentClass* announced = nullptr;
    WeaponTypeHolder::OnWeaponChange.Subscribe(&announced,
                                               [&](WeaponTypeHolder*, const auto& e) { announced = e.gun; });
    holder->ActivateWeapon(true);
    EXPECT_EQ(announced, gun);
}

}  // namespace
