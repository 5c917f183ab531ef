#pragma once
#include "engine/core/Event.h"
#include "engine/core/Liveness.h"
#include "game/data/ResourcesId.h"

namespace CodeBase::Logic::ResourcesLoot {

// One currency of the wallet. The wallet owns it and may replace it; others hold it by Ref.
class IResource : public engine::Liveness {
public:
    virtual ~IResource() = default;
    virtual ResourcesId GetResourcesID() const = 0;
    virtual void SetResourcesID(ResourcesId id) = 0;
    // (new amount, amount added)
    virtual engine::Event<int, int>& GetOnIncrease() = 0;
    virtual int GetAmount() const = 0;
    virtual void SetAmount(int amount) = 0;
    virtual void Increase(int amount) = 0;
    virtual void Decrease(int amount) = 0;
};

}  // namespace CodeBase::Logic::ResourcesLoot
