#pragma once

namespace content {

// The bootstrapper, the curtain and the audio service.
void RegisterStartupTemplates();
// One body per zombie type, at the paths the enemy records name.
void RegisterZombieTemplates();

}  // namespace content
