#pragma once
#include "game/architecture/IService.h"

namespace CodeBase::Infrastructure {

class IRandomService : public IService {
public:
    // From minValue up to but not including maxValue.
    virtual int Next(int minValue, int maxValue) = 0;
};

}  // namespace CodeBase::Infrastructure
