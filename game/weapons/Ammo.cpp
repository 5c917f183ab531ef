/*
 * Keeps the magazine and reserve counts of the player's guns, moves them to and from the saved
 * progress, and tells listeners when they change. Shots arrive through the static
 * GunParentClass::OnShoot event and take one round from the magazine; reloads and purchases come
 * in as direct calls. Most lookups are by gun kind and stop at the first matching slot, while
 * prices go through a dictionary of pointers into the slot list. Construct should run before
 * LoadProgress, since stored magazines are checked against the sizes it reads.
 */
#include "game/weapons/Ammo.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/architecture/IStaticDataService.h"
#include "game/data/EnumNames.h"
#include "game/data/GameGlobalData.h"
#include "game/data/PlayerProgress.h"
#include "game/data/Saturating.h"
#include "game/weapons/GunParentClass.h"

namespace CodeBase::Weapons {

void Ammo::Construct(Infrastructure::IStaticDataService* staticData) {
    // Without prices (no global record) the slots still have to be keyed.
    const StaticData::GameGlobalData* globalData = staticData ? staticData->ForGameGlobalData() : nullptr;
    ConstructSlots(globalData ? *globalData : StaticData::GameGlobalData{});
    if (!staticData) return;
    if (const auto* rifle = staticData->ForWeapon(WeaponEnum::M16_Gun)) RifleMagazineMax = rifle->MagazineMax;
    if (const auto* shotgun = staticData->ForWeapon(WeaponEnum::shotgun)) ShotgunMagazineMax = shotgun->MagazineMax;
}

// Works in three steps that depend on their order: drop repeated keys, point the dictionary at the
// slots that remain, then write the prices through those pointers. Slots erased later would leave
// the dictionary dangling until this runs again.
void Ammo::ConstructSlots(const StaticData::GameGlobalData& globalData) {
    // Each price key names one slot; the first one set wins. Dropped before the dictionary is
    // filled, so no pointer is taken into a slot that is removed.
    std::set<AmmunitionId> keys;
    // With slots keyed Rifle, Shotgun, Rifle, the third is erased and the first two stay in order.
    // erase returns the next element, so the iterator advances by hand only when the slot is kept.
    for (auto it = AmmoSlots.begin(); it != AmmoSlots.end();) {
        if (!keys.insert(it->ammunitionId).second) {
            engine::Log::Error("Ammo: a second slot for " + Data::NameOf(it->ammunitionId) + " (" +
                               Data::NameOf(it->AmmoId) + ") is skipped");
            it = AmmoSlots.erase(it);
        } else {
            ++it;
        }
    }

    // Rebuilt from nothing on each run, because pointers from an earlier run may refer to slots
    // just erased or shifted.
    AmmoSlotDictionary.clear();
    for (AmmoSlot& slot : AmmoSlots) AmmoSlotDictionary.emplace(slot.ammunitionId, &slot);
    for (auto& [key, slot] : AmmoSlotDictionary) {
        auto it = globalData.AmmunitionBuyInfoDictionary.find(key);
        // A key without a price entry keeps the cost and the amount per purchase its slot already
        // had.
        if (it == globalData.AmmunitionBuyInfoDictionary.end()) continue;
        slot->SetCost(it->second.Cost);
        slot->SetAddPerBuy(it->second.AddPerBuy);
    }
}

void Ammo::InitNSubscribes() {
    // Once, however often the phase runs: a second subscription would take two rounds a shot.
    GunParentClass::OnShoot.Unsubscribe(this);
    GunParentClass::OnShoot.Subscribe(
        this, [this](Weapons::AmmoId ammoId, GunParentClass* currentGun) { Gun_OnShoot(ammoId, currentGun); });
}

void Ammo::OnDestroy() {
    GunParentClass::OnShoot.Unsubscribe(this);
}

// Writes the counts straight into the slots without raising OnAmmoChanged, so a view has to read
// them itself after a load. A kind without a slot is logged and skipped, and the other is still
// loaded.
void Ammo::LoadProgress(Data::PlayerProgress& progress) {
    const auto& data = progress.AmmoData;
    if (AmmoSlot* rifle = SlotOrError(AmmoId::Rifle, "LoadProgress")) {
        rifle->AmmoAmount = data.RifleAmmo;
        rifle->AmmoMagazine = StoredMagazine("RifleMagazineAmmo", data.RifleMagazineAmmo, "M16_Gun", RifleMagazineMax);
    }
    if (AmmoSlot* shotgun = SlotOrError(AmmoId::Shotgun, "LoadProgress")) {
        shotgun->AmmoAmount = data.ShotgunAmmo;
        shotgun->AmmoMagazine =
            StoredMagazine("ShotgunMagazineAmmo", data.ShotgunMagazineAmmo, "shotgun", ShotgunMagazineMax);
    }
}

// With a size of 30, a stored 45 is read as 30 and a stored 12 stays 12. The field and weapon
// names serve the warning only.
int Ammo::StoredMagazine(const char* field, int stored, const char* weapon, int magazineMax) {
    // More than the gun holds is a save from elsewhere; the gun could never have loaded it.
    if (magazineMax <= 0 || stored <= magazineMax) return stored;
    engine::Log::Warning(std::string("Ammo: the stored ") + field + " " + std::to_string(stored) +
                         " is above the MagazineMax of " + weapon + "; read as " + std::to_string(magazineMax));
    return magazineMax;
}

// A kind without a slot leaves its two fields in the record as they were, rather than zeroing
// them.
void Ammo::UpdateProgress(Data::PlayerProgress& progress) {
    auto& data = progress.AmmoData;
    if (AmmoSlot* rifle = SlotOrError(AmmoId::Rifle, "UpdateProgress")) {
        data.RifleAmmo = rifle->AmmoAmount;
        data.RifleMagazineAmmo = rifle->AmmoMagazine;
    }
    if (AmmoSlot* shotgun = SlotOrError(AmmoId::Shotgun, "UpdateProgress")) {
        data.ShotgunAmmo = shotgun->AmmoAmount;
        data.ShotgunMagazineAmmo = shotgun->AmmoMagazine;
    }
}

// The first slot of the kind answers, even when several share it. A missing kind gives 0 with no
// log entry, unlike the changing methods, which go through SlotOrError.
int Ammo::GetAmmo(Weapons::AmmoId ammoId) const {
    for (const AmmoSlot& slot : AmmoSlots)
        if (slot.AmmoId == ammoId) return slot.AmmoAmount;
    return 0;
}

int Ammo::GetAmmoMagazine(Weapons::AmmoId ammoId) const {
    for (const AmmoSlot& slot : AmmoSlots)
        if (slot.AmmoId == ammoId) return slot.AmmoMagazine;
    return 0;
}

AmmoSlot* Ammo::GetAmmoSlot(Weapons::AmmoId ammoId) {
    for (AmmoSlot& slot : AmmoSlots)
        if (slot.AmmoId == ammoId) return &slot;
    return nullptr;
}

AmmoSlot* Ammo::GetAmmoSlot(AmmunitionId ammnitionId) {
    for (AmmoSlot& slot : AmmoSlots)
        if (slot.ammunitionId == ammnitionId) return &slot;
    return nullptr;
}

AmmoSlot* Ammo::SlotOrError(Weapons::AmmoId ammoId, const char* operation) {
    AmmoSlot* slot = GetAmmoSlot(ammoId);
    if (!slot) engine::Log::Error(std::string("Ammo.") + operation + ": no slot for " + Data::NameOf(ammoId));
    return slot;
}

// The two setters and AddAmmoMagazine change the first matching slot silently; a caller that wants
// the views to follow has to see to that itself.
void Ammo::SetAmmo(Weapons::AmmoId ammoId, int amount) {
    if (AmmoSlot* slot = SlotOrError(ammoId, "SetAmmo")) slot->AmmoAmount = amount;
}

void Ammo::SetAmmoMagazine(Weapons::AmmoId ammoId, int amount) {
    if (AmmoSlot* slot = SlotOrError(ammoId, "SetAmmoMagazine")) slot->AmmoMagazine = amount;
}

void Ammo::AddAmmoMagazine(Weapons::AmmoId ammoId, int amount) {
    if (AmmoSlot* slot = SlotOrError(ammoId, "AddAmmoMagazine"))
        slot->AmmoMagazine = Data::Saturating::Add(slot->AmmoMagazine, amount);
}

void Ammo::ReduceAmmoMagazine(Weapons::AmmoId ammoId) {
    AmmoSlot* slot = SlotOrError(ammoId, "ReduceAmmoMagazine");
    if (!slot) return;
    slot->AmmoMagazine = Data::Saturating::Sub(slot->AmmoMagazine, 1);
    Report(ammoId);
}

// Takes from the first slot of the kind only, and raises OnAmmoChanged itself, so callers that
// report afterwards send a second notice.
void Ammo::ReduceAmmoAmount(Weapons::AmmoId ammoId, int reduceAmount) {
    AmmoSlot* slot = SlotOrError(ammoId, "ReduceAmmoAmount");
    if (!slot) return;
    slot->AmmoAmount = Data::Saturating::Sub(slot->AmmoAmount, reduceAmount);
    Report(ammoId);
}

void Ammo::AddAmmo(Weapons::AmmoId ammoId, int addAmount) {
    AmmoSlot* slot = SlotOrError(ammoId, "AddAmmo");
    if (!slot) return;
    slot->AmmoAmount = Data::Saturating::Add(slot->AmmoAmount, addAmount);
    // Sent before the general change notice, with the new totals already in place and the added
    // amount last.
    if (OnAddAmmo.HasSubscribers()) OnAddAmmo.Raise(ammoId, slot->AmmoAmount, slot->AmmoMagazine, addAmount);
    Report(ammoId);
}

void Ammo::ReloadAmmoMagazine(Weapons::AmmoId ammoId, int magazineMax) {
    if (!SlotOrError(ammoId, "ReloadAmmoMagazine")) return;
    for (AmmoSlot& slot : AmmoSlots)
        if (slot.AmmoId == ammoId) slot.AmmoMagazine = magazineMax;
    Report(ammoId);
}

// Picks its branch by the first slot's reserve. With a size of 30, a magazine of 12 and a reserve
// of 90, it loads 30 and leaves 72. With a reserve of 10 instead, all 10 go in, giving 22 and 0.
// The result tells whether there was a reserve to draw on, not whether any round moved: a full
// magazine also returns true.
bool Ammo::ReloadAmmoMagazine(Weapons::AmmoId ammoId, int magazineMax, bool /*isActivateReduceAmmo*/) {
    AmmoSlot* first = SlotOrError(ammoId, "ReloadAmmoMagazine");
    if (!first) return false;
    const int reserve = first->AmmoAmount;
    if (reserve >= magazineMax) {
        for (AmmoSlot& slot : AmmoSlots) {
            if (slot.AmmoId != ammoId) continue;
            // Read before the overwrite, since the reserve pays only for the rounds that were
            // missing.
            const int old = slot.AmmoMagazine;
            slot.AmmoMagazine = magazineMax;
            // A magazine already above the size gives nothing back to the reserve.
            ReduceAmmoAmount(ammoId, std::max(0, Data::Saturating::Sub(magazineMax, old)));
        }
        Report(ammoId);
        return true;
    }
    if (reserve <= 0) return false;
    // A short reserve tops the magazine up as far as it goes; the rounds still in it stay.
    for (AmmoSlot& slot : AmmoSlots) {
        if (slot.AmmoId != ammoId) continue;
        // Bounded by both the room left and the slot's own reserve: size 30, magazine 25 and
        // reserve 10 give 5, leaving 30 and 5. A magazine above the size gives a negative room,
        // which the clamp turns into 0.
        const int give = std::clamp(Data::Saturating::Sub(magazineMax, slot.AmmoMagazine), 0, slot.AmmoAmount);
        slot.AmmoMagazine = Data::Saturating::Add(slot.AmmoMagazine, give);
        slot.AmmoAmount = Data::Saturating::Sub(slot.AmmoAmount, give);
    }
    Report(ammoId);
    return true;
}

void Ammo::Gun_OnShoot(Weapons::AmmoId ammoId, GunParentClass* /*currentGun*/) {
    ReduceAmmoMagazine(ammoId);
}

// Reads the counts back from the first slot of the kind, so it has to be called after the change.
// The event takes magazine, then reserve, then kind; both counts are ints, so swapping them would
// still compile.
void Ammo::Report(Weapons::AmmoId ammoId) {
    if (!OnAmmoChanged.HasSubscribers()) return;
    OnAmmoChanged.Raise(GetAmmoMagazine(ammoId), GetAmmo(ammoId), ammoId);
}

}  // namespace CodeBase::Weapons
