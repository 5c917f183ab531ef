/*
 * Logs a refused Ref target here, so Ref.h need not include Log.h.
 */
#include "engine/core/Ref.h"

#include "engine/core/Log.h"

namespace engine::detail {

void ReportRefWithoutLiveness() {
    Log::Error("A Ref can only point at an engine object: this target has no liveness flag, so the Ref stays null");
}

}  // namespace engine::detail
