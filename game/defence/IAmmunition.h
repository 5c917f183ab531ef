#pragma once
#include "game/defence/AmmunitionId.h"

namespace CodeBase::Logic::InventoryPlayer {

// A buyable stack: the shop sees grenades, health packs and gun ammunition through this one shape.
class IAmmunition {
public:
    virtual ~IAmmunition() = default;

    virtual int Cost() const = 0;
    virtual void SetCost(int cost) = 0;
    virtual int Amount() const = 0;
    virtual void SetAmount(int amount) = 0;
    virtual int AddPerBuy() const = 0;
    virtual void SetAddPerBuy(int addPerBuy) = 0;
    virtual AmmunitionId GetAmmunitionId() const = 0;
    virtual void SetAmmunitionId(AmmunitionId id) = 0;
    virtual void Reduce() = 0;
    virtual void Increase(int amount) = 0;
};

class IGrenade : public IAmmunition {};
class IHealthPack : public IAmmunition {};

}  // namespace CodeBase::Logic::InventoryPlayer
