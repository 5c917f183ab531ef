#pragma once

namespace content {

// Registers every scene (in build order) and every object template with the current runtime.
void RegisterContent();

}  // namespace content
