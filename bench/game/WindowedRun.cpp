#include "WindowedRun.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ChildRun.h"
#include "engine/app/AppOptions.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "waves/FrameStats.h"
#include "waves/WaveWorld.h"

namespace gamebench {

using wavebench::FrameStats;

int WindowedRun::Run(int zombies, int warmUp, int frames) {
    // The figure is the software renderer's, whatever GPU the machine has.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "windowed run: no DISPLAY\n");
        return 1;
    }
    wavebench::WaveWorld game(zombies);
    if (!game.ok()) {
        std::fprintf(stderr, "windowed run: the game did not boot into the level with its zombies\n");
        return 1;
    }
    // After the game, so that it closes first: its renderer goes while the runtime still stands.
    engine::SdlPlatform window;
    engine::AppOptions options;
    if (!window.Initialize(game.runtime(), options)) {
        std::fprintf(stderr, "windowed run: the window or its GL renderer did not start\n");
        return 1;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || (!std::strstr(renderer, "llvmpipe") && !std::strstr(renderer, "softpipe"))) {
        std::fprintf(stderr, "windowed run: not the software renderer (%s)\n", renderer ? renderer : "none");
        return 1;
    }
    std::fprintf(stderr, "windowed run: %s\n", renderer);

    auto frame = [&] {
        // The game asks for 60 a second; the window is left to go as fast as it can.
        engine::DisplaySettings::vSyncCount = 0;
        engine::DisplaySettings::targetFrameRate = -1;
        const float dt = window.BeginFrame();
        game.runtime().Frame(dt);
        window.EndFrame();
    };
    for (int i = 0; i < warmUp; ++i) frame();

    FrameStats stats;
    int drawCalls = 0;
    const auto start = FrameStats::Clock::now();
    for (int i = 0; i < frames && !window.quitRequested(); ++i) {
        const auto t0 = FrameStats::Clock::now();
        frame();
        stats.Add(FrameStats::Clock::now() - t0);
        drawCalls = engine::RenderSystem::Current()->backend().drawCalls();
    }
    const double seconds = std::chrono::duration<double>(FrameStats::Clock::now() - start).count();
    if (static_cast<int>(stats.count()) != frames || seconds <= 0) return 1;

    ChildRun::Print("fps", frames / seconds);
    ChildRun::Print("median_ms", stats.Median() / 1e6);
    ChildRun::Print("p99_ms", stats.P99() / 1e6);
    ChildRun::Print("draw_calls", drawCalls);
    ChildRun::Print("steered", game.Steered());
    return 0;
}

}  // namespace gamebench
