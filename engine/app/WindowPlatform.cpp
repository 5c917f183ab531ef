/*
 * Logs an error and returns null, so callers get no platform.
 */
#include "engine/app/Platform.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Platform> CreateWindowPlatform() {
    Log::Error("this build has no window platform");
    return nullptr;
}

}  // namespace engine
