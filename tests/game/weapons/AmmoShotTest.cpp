/*
 * Raises the shot event, by firing the rifle or directly, and checks what the ammo stores do with
 * it: one round of the event's own kind leaves the magazine, the reserve stays, and one change
 * report goes out. OnShoot is shared by the whole program, so a store has to drop its subscription
 * when its object is destroyed.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "GunRig.h"

using namespace guntest;

namespace {

TEST(AmmoShot, EveryShotTakesOneRoundOfItsKind) {
    GunRig rig;
    rig.ammo->InitNSubscribes();  // a phase run twice still takes one round a shot
    std::vector<std::tuple<int, int, AmmoId>> reports;
    rig.ammo->OnAmmoChanged.Subscribe([&](int m, int r, AmmoId id) { reports.emplace_back(m, r, id); });
    rig.Fire();
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 29);
    EXPECT_EQ(rig.ammo->GetAmmo(AmmoId::Rifle), 90);
    EXPECT_EQ(reports, (std::vector<std::tuple<int, int, AmmoId>>{{29, 90, AmmoId::Rifle}}));

    // The kind is the event's, whichever gun raised it.
    GunParentClass::OnShoot.Raise(AmmoId::Shotgun, nullptr);
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Shotgun), 7);
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 29);
}

TEST(AmmoShot, ADestroyedStoreLeavesTheShotEvent) {
    GunRig rig;
    auto* other = engine::GameObject::Create("OldPlayer")->AddComponent<CodeBase::Weapons::Ammo>();
    other->AmmoSlots = {
        CodeBase::Weapons::AmmoSlot(AmmoId::Rifle, CodeBase::Logic::InventoryPlayer::AmmunitionId::Rifle, 30, 90)};
    other->InitNSubscribes();
    // This count includes the rig's own listeners, so the test compares a difference of one
    // instead of a fixed number.
    const int withBoth = GunParentClass::OnShoot.SubscriberCount();
    engine::Object::Destroy(other->gameObject());
    rig.Frames(1);
    EXPECT_EQ(GunParentClass::OnShoot.SubscriberCount(), withBoth - 1);
    rig.Fire();
    EXPECT_EQ(rig.ammo->GetAmmoMagazine(AmmoId::Rifle), 29);
}

}  // namespace
