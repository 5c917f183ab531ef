#pragma once
#include <deque>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/architecture/IInitializable.h"
#include "game/architecture/ISavedProgress.h"
#include "game/weapons/AmmoSlot.h"

namespace CodeBase::Infrastructure {
class IStaticDataService;
}
namespace CodeBase::StaticData {
struct GameGlobalData;
}

namespace CodeBase::Weapons {

class GunParentClass;

// The player's gun ammunition: magazine and reserve per kind, with the change events the views show.
class Ammo : public engine::Component, public Infrastructure::IInitializable, public Infrastructure::ISavedProgress {
public:
    using AmmunitionId = Logic::InventoryPlayer::AmmunitionId;

    // (kind, reserve, magazine, added)
    engine::Event<Weapons::AmmoId, int, int, int> OnAddAmmo;
    // (magazine, reserve, kind)
    engine::Event<int, int, Weapons::AmmoId> OnAmmoChanged;

    // A deque, so that a slot added later never moves the ones the dictionary and the shop hold.
    std::deque<AmmoSlot> AmmoSlots;
    std::map<AmmunitionId, Logic::InventoryPlayer::IAmmunition*> AmmoSlotDictionary;
    // The rifle's and the shotgun's magazine sizes, from their weapon records; a stored magazine
    // above them is read as the size. 0 (no record) reads any magazine as stored.
    int RifleMagazineMax = 0;
    int ShotgunMagazineMax = 0;

    // Prices from the global record, magazine sizes from the rifle's and the shotgun's records.
    void Construct(Infrastructure::IStaticDataService* staticData);
    // A slot repeating the price key of an earlier one is logged and dropped; several slots of one
    // kind under different keys all stay.
    void ConstructSlots(const StaticData::GameGlobalData& globalData);

    void InitNSubscribes() override;
    // The guns' shot event outlives the level: the store leaves it with its object.
    void OnDestroy() override;
    void LoadProgress(Data::PlayerProgress& progress) override;
    void UpdateProgress(Data::PlayerProgress& progress) override;

    int GetAmmo(Weapons::AmmoId ammoId) const;
    int GetAmmoMagazine(Weapons::AmmoId ammoId) const;
    AmmoSlot* GetAmmoSlot(Weapons::AmmoId ammoId);
    AmmoSlot* GetAmmoSlot(AmmunitionId ammnitionId);

    void SetAmmo(Weapons::AmmoId ammoId, int amount);
    void SetAmmoMagazine(Weapons::AmmoId ammoId, int amount);
    void AddAmmoMagazine(Weapons::AmmoId ammoId, int amount);

    void ReduceAmmoMagazine(Weapons::AmmoId ammoId);
    void ReduceAmmoAmount(Weapons::AmmoId ammoId, int reduceAmount);
    void AddAmmo(Weapons::AmmoId ammoId, int addAmount);
    // Fills the magazine without touching the reserve.
    void ReloadAmmoMagazine(Weapons::AmmoId ammoId, int magazineMax);
    // Fills the magazine from the reserve; false (and no change) when the reserve is empty.
    bool ReloadAmmoMagazine(Weapons::AmmoId ammoId, int magazineMax, bool isActivateReduceAmmo);

    void Gun_OnShoot(Weapons::AmmoId ammoId, GunParentClass* currentGun);

private:
    // Logs an error when the kind has no slot, so callers can just return.
    AmmoSlot* SlotOrError(Weapons::AmmoId ammoId, const char* operation);
    static int StoredMagazine(const char* field, int stored, const char* weapon, int magazineMax);
    void Report(Weapons::AmmoId ammoId);
};

}  // namespace CodeBase::Weapons
