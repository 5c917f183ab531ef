#pragma once
#include "engine/core/Event.h"
#include "game/architecture/IService.h"

namespace CodeBase::Infrastructure {

// Never created; kept as the place a cross-level gold event would live.
class EventBusService : public IService {
public:
    engine::Event<int, int> OnGoldChanged;
};

}  // namespace CodeBase::Infrastructure
