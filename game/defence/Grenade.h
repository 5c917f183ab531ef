/*
 * Keeps a count, a price and a purchase size behind the ammunition interface; the count moves by
 * saturating steps, while the setters store what they are given.
 */
#pragma once
#include "game/data/Saturating.h"
#include "game/defence/IAmmunition.h"

namespace CodeBase::Logic::InventoryPlayer {

// A stack of hand grenades as the player's template sets it.
class Grenade : public IGrenade {
public:
    Grenade() = default;
    // Sets kind and count only; price and purchase size keep their defaults until the setters run.
    Grenade(AmmunitionId id, int amount) : ammunitionTypeId(id), GrenadeAmount(amount) {}

    AmmunitionId ammunitionTypeId = AmmunitionId::Grenade;
    int GrenadeAmount = 0;

    int Cost() const override { return _cost; }
    void SetCost(int cost) override { _cost = cost; }
    int Amount() const override { return GrenadeAmount; }
    void SetAmount(int amount) override { GrenadeAmount = amount; }
    int AddPerBuy() const override { return _addPerBuy; }
    void SetAddPerBuy(int addPerBuy) override { _addPerBuy = addPerBuy; }
    AmmunitionId GetAmmunitionId() const override { return ammunitionTypeId; }
    void SetAmmunitionId(AmmunitionId id) override { ammunitionTypeId = id; }
    // No floor: callers test the count before they spend one.
    void Reduce() override { GrenadeAmount = Data::Saturating::Sub(GrenadeAmount, 1); }
    // _addPerBuy is not applied here, the caller passes the full count: 2 grenades and Increase(3)
    // give 5.
    void Increase(int amount) override { GrenadeAmount = Data::Saturating::Add(GrenadeAmount, amount); }

private:
    int _addPerBuy = 1;
    int _cost = 300;
};

}  // namespace CodeBase::Logic::InventoryPlayer
