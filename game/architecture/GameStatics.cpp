/*
 * Clears the process-wide state in one call, so that a second game in the same process does not
 * start with the listeners, bindings or start-up problems of the first.
 */
#include "game/architecture/GameStatics.h"

#include "engine/core/StaticEvent.h"
#include "game/architecture/DIService.h"
#include "game/architecture/LocalDiContainer.h"
#include "game/architecture/StartupError.h"

namespace CodeBase::Infrastructure {

void GameStatics::Reset() {
    engine::StaticEvents::ClearAll();
    DIService::Reset();
    LocalDiContainer::Instance = nullptr;
    StartupError::Reset();
}

}  // namespace CodeBase::Infrastructure
