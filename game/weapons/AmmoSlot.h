#pragma once
#include "game/defence/IAmmunition.h"
#include "game/weapons/AmmoId.h"

namespace CodeBase::Weapons {

// Magazine, reserve and purchase terms of one ammunition kind, as the player's template sets it.
class AmmoSlot : public Logic::InventoryPlayer::IAmmunition {
public:
    using AmmunitionIdType = Logic::InventoryPlayer::AmmunitionId;

    AmmoSlot() = default;
    AmmoSlot(Weapons::AmmoId kind, AmmunitionIdType priceKey, int magazine, int reserve)
        : AmmoId(kind), ammunitionId(priceKey), AmmoMagazine(magazine), AmmoAmount(reserve) {}

    Weapons::AmmoId AmmoId = Weapons::AmmoId::Rifle;
    AmmunitionIdType ammunitionId = AmmunitionIdType::Rifle;
    int AmmoMagazine = 0;
    int AmmoAmount = 0;

    int Cost() const override { return _cost; }
    void SetCost(int cost) override { _cost = cost; }
    // Part of the shared shape only; the store counts in AmmoMagazine and AmmoAmount.
    int Amount() const override { return _amount; }
    void SetAmount(int amount) override { _amount = amount; }
    int AddPerBuy() const override { return _addPerBuy; }
    void SetAddPerBuy(int addPerBuy) override { _addPerBuy = addPerBuy; }
    AmmunitionIdType GetAmmunitionId() const override { return ammunitionId; }
    void SetAmmunitionId(AmmunitionIdType id) override { ammunitionId = id; }
    void Reduce() override {}
    void Increase(int) override {}

private:
    int _cost = 0;
    int _addPerBuy = 0;
    int _amount = 0;
};

}  // namespace CodeBase::Weapons
