#pragma once
#include "engine/core/Random.h"
#include "game/architecture/IRandomService.h"

namespace CodeBase::Infrastructure {

// Draws from the engine's shared generator, so a seeded run stays reproducible.
class RandomService : public IRandomService {
public:
    int Next(int minValue, int maxValue) override { return engine::Random::Range(minValue, maxValue); }
};

}  // namespace CodeBase::Infrastructure
