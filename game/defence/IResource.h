#pragma once
#include <cstdint>
#include <limits>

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

protected:
    // Amounts stop at the 32-bit limits instead of wrapping round to the other sign.
    static int SaturatingAdd(int amount, int delta) { return Clamp(std::int64_t{amount} + delta); }
    static int SaturatingSub(int amount, int delta) { return Clamp(std::int64_t{amount} - delta); }

private:
    static int Clamp(std::int64_t v) {
        constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
    }
};

}  // namespace CodeBase::Logic::ResourcesLoot
