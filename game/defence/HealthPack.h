#pragma once
#include "game/data/Saturating.h"
#include "game/defence/IAmmunition.h"

namespace CodeBase::Logic::InventoryPlayer {

// A stack of health packs as the player's template sets it.
class HealthPack : public IHealthPack {
public:
    HealthPack() = default;
    HealthPack(AmmunitionId id, int amount) : ammunitionTypeId(id), PackAmount(amount) {}

    AmmunitionId ammunitionTypeId = AmmunitionId::HealthPack;
    int PackAmount = 0;

    int Cost() const override { return _cost; }
    void SetCost(int cost) override { _cost = cost; }
    int Amount() const override { return PackAmount; }
    void SetAmount(int amount) override { PackAmount = amount; }
    int AddPerBuy() const override { return _addPerBuy; }
    void SetAddPerBuy(int addPerBuy) override { _addPerBuy = addPerBuy; }
    AmmunitionId GetAmmunitionId() const override { return ammunitionTypeId; }
    void SetAmmunitionId(AmmunitionId id) override { ammunitionTypeId = id; }
    // No floor: callers test the count before they spend one.
    void Reduce() override { PackAmount = Data::Saturating::Sub(PackAmount, 1); }
    void Increase(int amount) override { PackAmount = Data::Saturating::Add(PackAmount, amount); }

private:
    int _addPerBuy = 1;
    int _cost = 300;
};

}  // namespace CodeBase::Logic::InventoryPlayer
