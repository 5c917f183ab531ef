#pragma once
#include "game/defence/IResource.h"

namespace CodeBase::Logic::ResourcesLoot {

// Spare parts are only ever gained, so a decrease announces nothing.
class SparePartsResource : public IResource {
public:
    engine::Event<int, int> OnIncrease;  // (new amount, amount added)
    ResourcesId ResourcesID;
    int Amount = 0;

    SparePartsResource() : ResourcesID(ResourcesId::SpareParts) {}

    ResourcesId GetResourcesID() const override { return ResourcesID; }
    void SetResourcesID(ResourcesId id) override { ResourcesID = id; }
    engine::Event<int, int>& GetOnIncrease() override { return OnIncrease; }
    int GetAmount() const override { return Amount; }
    void SetAmount(int amount) override { Amount = amount; }
    void Increase(int addAmount) override;
    void Decrease(int addAmount) override;
};

}  // namespace CodeBase::Logic::ResourcesLoot
