/*
 * Starts without using the runtime or options, and always succeeds.
 */
#include "engine/app/HeadlessPlatform.h"

namespace engine {

bool HeadlessPlatform::Initialize(Runtime&, const AppOptions&) { return true; }

}  // namespace engine
