/*
 * Holds one resource total with its kind, and announces changes made through Increase and Decrease
 * by separate events.
 */
#pragma once
#include "game/defence/IResource.h"

namespace CodeBase::Logic::ResourcesLoot {

class GoldResource : public IResource {
public:
    engine::Event<int, int> OnIncrease;   // (new amount, amount added)
    engine::Event<int, int> OnDeacrease;  // (new amount, amount taken)
    ResourcesId ResourcesID = ResourcesId::Gold;
    int Amount = 0;

    ResourcesId GetResourcesID() const override { return ResourcesID; }
    void SetResourcesID(ResourcesId id) override { ResourcesID = id; }
    // IResource exposes just the gain event; a listener for spending needs this concrete type.
    engine::Event<int, int>& GetOnIncrease() override { return OnIncrease; }
    int GetAmount() const override { return Amount; }
    // Replaces the total silently: neither event is raised.
    void SetAmount(int amount) override { Amount = amount; }
    void Increase(int addAmount) override;
    void Decrease(int decreaseAmount) override;
};

}  // namespace CodeBase::Logic::ResourcesLoot
