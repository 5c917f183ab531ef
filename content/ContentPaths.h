#pragma once

namespace content {

// Template paths of the start-up objects.
struct ContentPaths {
    static constexpr const char* Bootstrapper = "Infrastructure/GameBootstrapper";
    static constexpr const char* Curtain = "Infrastructure/LoadingCurtain";
    static constexpr const char* Audio = "Infrastructure/AudioService";
};

}  // namespace content
