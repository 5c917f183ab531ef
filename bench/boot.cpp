// Launch to the game loop of "Level 1", and one level restart, against loading the same scenes
// with no game services (the bootstrapper replaced by an empty object).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "RatioReporter.h"
#include "content/Content.h"
#include "content/ContentPaths.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/architecture/DIService.h"
#include "game/architecture/Game.h"
#include "game/architecture/GameBootstrapper.h"
#include "game/architecture/GameLoopState.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/LoadLevelState.h"
#include "game/architecture/LoadingCurtain.h"
#include "game/architecture/StartupError.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace arch = CodeBase::Infrastructure;

constexpr float kFrame = 1.0f / 60.0f;

// One runtime with the engine's headless systems, a fresh data directory (so every boot is a
// first run) and the game's content.
struct Session {
    // Builds one isolated session. The process-wide services, start-up error and curtain event are
    // cleared first, since an earlier session may have left them set. The data directory is
    // emptied before the preferences are reloaded from it.
    explicit Session(bool bare) {
        arch::DIService::Reset();
        arch::StartupError::Reset();
        arch::LoadingCurtain::OnHide.Clear();
        dir = std::filesystem::temp_directory_path() / "sb-bench-boot";
        std::filesystem::remove_all(dir);
        engine::DataDirectory::Set(dir);
        engine::PlayerPrefs::Reload();
        engine::Resources::SetRoot(SB_ASSET_DIR);
        rt = std::make_unique<engine::Runtime>();
        engine::Application::InstallSystems(*rt, true);
        content::RegisterContent();
        // Must follow RegisterContent(): it registers the same path again with a builder that adds
        // nothing, so the bootstrapper's object comes up without its component.
        if (bare) engine::Template::Register(content::ContentPaths::Bootstrapper, [](engine::GameObject&) {});
    }
    // The runtime goes first, so its objects are torn down while the services and the data
    // directory still exist.
    ~Session() {
        rt.reset();
        arch::DIService::Reset();
        engine::PlayerPrefs::Reload();
        std::filesystem::remove_all(dir);
    }
    // Looked up afresh on each call, so no pointer is kept across scene loads. Null until the
    // bootstrapper has made its game, and for good in a bare session, which therefore has to wait
    // on LevelActive() instead of InGameLoop().
    arch::GameStateMachine* machine() const {
        auto* b = rt->FindObjectOfType<arch::GameBootstrapper>(true);
        return b && b->game() ? b->game()->StateMachine.get() : nullptr;
    }
    bool InGameLoop() const {
        auto* m = machine();
        return m && m->IsActive<arch::GameLoopState>();
    }
    // The name alone would not do on a restart, where "Level 1" can still be the active scene
    // while its reload is queued.
    bool LevelActive() const {
        return engine::SceneManager::activeSceneName() == "Level 1" && !engine::SceneManager::loadPending();
    }
    // Seconds until `done`, stepping frames as fast as they go.
    double Until(const std::function<bool()>& done) {
        auto start = Clock::now();
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // cap of 2000 frames, about 33 seconds of game time at 1/60, stops a stuck boot from
        // hanging the run; the result does not tell the two endings apart, so BM_Boot checks
        // InGameLoop() again.
        for (int i = 0; i < 2000 && !done(); ++i) rt->Frame(kFrame);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
};

// The game: "0. Initial" boots, loads the progress, then "1. Empty" and "Level 1".
void BM_Boot(benchmark::State& state) {
    for (auto _ : state) {
        Session s(false);
        // The clock starts after the session is built and stops before it is destroyed, so wiping
        // the directory and registering content are not counted.
        auto start = Clock::now();
        engine::SceneManager::LoadSceneAsync(0);
        s.Until([&] { return s.InGameLoop(); });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!s.InGameLoop()) state.SkipWithError("the game did not reach its game loop");
    }
}
// Manual time makes the library use SetIterationTime(). The fixed count also becomes part of the
// reported name, "BM_Boot/iterations:5/manual_time", which main() looks up.
BENCHMARK(BM_Boot)->UseManualTime()->Iterations(5);

// The same three scenes in the same order, with nothing of the game's services.
void BM_BootBare(benchmark::State& state) {
    for (auto _ : state) {
        Session s(true);
        auto start = Clock::now();
        engine::SceneManager::LoadSceneAsync(0);
        // No game is there to ask for the next scene, so the benchmark waits for the boot scene
        // and then queues the other two itself.
        s.Until([] { return engine::SceneManager::activeSceneName() == "0. Initial"; });
        engine::SceneManager::LoadSceneAsync("1. Empty");
        engine::SceneManager::LoadSceneAsync("Level 1");
        s.Until([&] { return s.LevelActive(); });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_BootBare)->UseManualTime()->Iterations(5);

void BM_Restart(benchmark::State& state) {
    // One session serves all ten restarts; its boot happens before the timed loop.
    Session s(false);
    engine::SceneManager::LoadSceneAsync(0);
    s.Until([&] { return s.InGameLoop(); });
    for (auto _ : state) {
        auto start = Clock::now();
        s.machine()->Enter<arch::LoadLevelState, std::string>("Level 1");
        s.Until([&] { return s.InGameLoop(); });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_Restart)->UseManualTime()->Iterations(10);

void BM_RestartBare(benchmark::State& state) {
    Session s(true);
    // Goes straight to the level by name, as the boot scene has no part in a restart.
    engine::SceneManager::LoadSceneAsync("Level 1");
    s.Until([&] { return s.LevelActive(); });
    for (auto _ : state) {
        auto start = Clock::now();
        engine::SceneManager::LoadSceneAsync("1. Empty");
        engine::SceneManager::LoadSceneAsync("Level 1");
        s.rt->Frame(kFrame);  // the first load lands at the end of this frame
        s.Until([&] { return s.LevelActive(); });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_RestartBare)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    // Keeps the cost of writing log lines out of the times.
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // The names must match the registered ones, iteration count included. Targets are in
    // microseconds, so 500000 is 500 ms.
    reporter.PrintTime("Launch to the game loop of \"Level 1\"", "BM_Boot/iterations:5/manual_time", 500000.0);
    reporter.PrintRatio("  vs the same scenes with no game services", "BM_Boot/iterations:5/manual_time",
                        "BM_BootBare/iterations:5/manual_time", 0);
    reporter.PrintTime("One level restart to the game loop", "BM_Restart/iterations:10/manual_time", 200000.0);
    reporter.PrintRatio("  vs the same scene loads with no game services", "BM_Restart/iterations:10/manual_time",
                        "BM_RestartBare/iterations:10/manual_time", 0);
    benchmark::Shutdown();
    return 0;
}
