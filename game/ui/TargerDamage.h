#pragma once
#include "engine/core/Component.h"

namespace CodeBase::UI {

// Marks an object in the scene and does nothing by itself. Its start and per-frame steps are the
// base's empty ones, so the runtime never calls it each frame.
class TargerDamage : public engine::Component {};

}  // namespace CodeBase::UI
