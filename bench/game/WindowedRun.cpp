#include "WindowedRun.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ChildRun.h"
#include "ZombiesAlive.h"
#include "engine/app/AppOptions.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "waves/FrameStats.h"
#include "waves/WaveWorld.h"

namespace gamebench {

using wavebench::FrameStats;

int WindowedRun::Run(int zombies, int warmUp, int maxFrames, double maxSeconds) {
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

    // The game steps 1/60 s a frame, as headless: the frame is then the cost of one frame of a game
    // kept at 60 a second, and the wave is the same as in the headless runs. (On the window's own
    // clock a slow frame makes the next one step up to a third of a second, and the wave moves on.)
    FrameStats whole, present;
    auto frame = [&](bool measured) {
        // The game asks for 60 a second; the window is left to go as fast as it can.
        engine::DisplaySettings::vSyncCount = 0;
        engine::DisplaySettings::targetFrameRate = -1;
        const auto t0 = FrameStats::Clock::now();
        window.BeginFrame();
        game.Frame();
        const auto t1 = FrameStats::Clock::now();
        window.EndFrame();
        const auto t2 = FrameStats::Clock::now();
        if (!measured) return;
        whole.Add(t2 - t0);
        present.Add(t2 - t1);
    };
    for (int i = 0; i < warmUp; ++i) frame(false);

    const auto start = FrameStats::Clock::now();
    int drawCalls = 0;
    for (int i = 0; i < maxFrames && !window.quitRequested(); ++i) {
        frame(true);
        drawCalls = engine::RenderSystem::Current()->backend().drawCalls();
        if (FrameStats::Clock::now() - start > std::chrono::duration<double>(maxSeconds)) break;
    }
    const double seconds = std::chrono::duration<double>(FrameStats::Clock::now() - start).count();
    if (whole.count() < 2 || seconds <= 0) return 1;

    ChildRun::Print("frames", static_cast<double>(whole.count()));
    ChildRun::Print("fps", static_cast<double>(whole.count()) / seconds);
    ChildRun::Print("median_ms", whole.Median() / 1e6);
    ChildRun::Print("p99_ms", whole.P99() / 1e6);
    ChildRun::Print("present_median_ms", present.Median() / 1e6);
    ChildRun::Print("draw_calls", drawCalls);
    ChildRun::Print("alive", ZombiesAlive(game));
    ChildRun::Print("steered", game.Steered());
    return 0;
}

}  // namespace gamebench
