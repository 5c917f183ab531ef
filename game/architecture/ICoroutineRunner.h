#pragma once
#include "engine/core/Routine.h"

namespace CodeBase::Infrastructure {

// Starts routines on a persistent object, so they outlive the scene changes they cause.
class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;
    virtual engine::Coroutine StartCoroutine(engine::Routine routine) = 0;
};

}  // namespace CodeBase::Infrastructure
