/*
 * Logs the refusal out of line, so the Ref template needs no log header.
 */
#include "engine/core/Ref.h"

#include "engine/core/Log.h"

namespace engine::detail {

void ReportRefWithoutLiveness() {
    Log::Error("A Ref can only point at an engine object or a record with a liveness flag: this target has none, so the Ref stays null");
}

}  // namespace engine::detail
