#pragma once
// Boots the real content headless on a fresh runtime, with its own data directory and a test
// analytics back end, and gives the tests the pieces they look at.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/analytics/TestAnalyticsBackend.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/architecture/DIService.h"
#include "game/architecture/Game.h"
#include "game/architecture/GameAnalytics.h"
#include "game/architecture/GameBootstrapper.h"
#include "game/architecture/GameLoopState.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/LoadingCurtain.h"
#include "game/architecture/LocalDiContainer.h"
#include "game/architecture/StartupError.h"
#include "tests/game/architecture/PlayStart.h"

namespace harness {

inline std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("sb-arch-" + name + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Everything a boot leaves behind in process-wide state, put back to the start (what the engine
// keeps goes with its runtime).
inline void ResetProcessState() {
    CodeBase::Infrastructure::GameStatics::Reset();
    engine::Random::InitState(1234);
}

class Game {
public:
    // `prepare` runs after the runtime and the data directory exist and before content is
    // registered (to store progress, swap the asset root, add scenes...).
    explicit Game(const std::string& name, std::function<void()> prepare = {}, bool answerAtOnce = true) {
        ResetProcessState();
        dataDir = FreshDir(name);
        engine::DataDirectory::Set(dataDir);
        engine::PlayerPrefs::Reload();
        engine::Resources::SetRoot(SB_ASSET_DIR);
        analytics = std::make_shared<engine::TestAnalyticsBackend>();
        if (answerAtOnce) analytics->SetAnswer(true, engine::AnalyticsBackend::kStatusAvailable);
        auto backend = analytics;
        CodeBase::Infrastructure::GameAnalytics::SetBackendFactory([backend] { return backend; });
        rt = std::make_unique<engine::Runtime>();
        engine::Application::InstallSystems(*rt, true);
        if (prepare) prepare();
        content::RegisterContent();
    }

    ~Game() {
        rt.reset();
        analytics->Join();
        ResetProcessState();
        CodeBase::Infrastructure::GameAnalytics::SetBackendFactory({});
        engine::PlayerPrefs::Reload();
        engine::DataDirectory::Reset();
        engine::Resources::ResetRoot();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void Launch(int buildIndex = 0) { engine::SceneManager::LoadSceneAsync(buildIndex); }

    // Frames until `done` holds (true) or the budget runs out (false).
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            rt->Frame(1.0f / 60.0f);
        }
        return done();
    }

    CodeBase::Infrastructure::GameStateMachine* machine() const { return StateMachineOf(*rt); }
    bool InGameLoop() const { return harness::InGameLoop(*rt); }
    bool BootToGameLoop() {
        Launch();
        return RunUntil([this] { return InGameLoop(); });
    }

    template <class T>
    T* Find() const {
        return rt->FindObjectOfType<T>(true);
    }

    std::filesystem::path dataDir;
    std::shared_ptr<engine::TestAnalyticsBackend> analytics;
    std::unique_ptr<engine::Runtime> rt;
};

}  // namespace harness
