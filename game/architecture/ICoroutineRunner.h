#pragma once
#include "engine/core/Routine.h"

namespace engine {
class Component;
}

namespace CodeBase::Infrastructure {

// Starts routines on a persistent object, so they outlive the scene changes they cause.
class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;
    virtual engine::Coroutine StartCoroutine(engine::Routine routine) = 0;
    // The component the routines run on: the owner of routines made to run there.
    virtual engine::Component& routineOwner() = 0;
};

}  // namespace CodeBase::Infrastructure
