#include "BootClock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/architecture/Game.h"
#include "game/architecture/GameBootstrapper.h"
#include "game/architecture/GameLoopState.h"
#include "game/architecture/GameStateMachine.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/LoadLevelState.h"

namespace gamebench {

namespace arch = CodeBase::Infrastructure;
using wavebench::FrameStats;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Far more frames than a boot takes: a boot still short of the game loop after them is stuck.
constexpr int kMaxFrames = 2000;

class Session {
public:
    explicit Session(const std::filesystem::path& dataDir) {
        arch::GameStatics::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        engine::DataDirectory::Set(dataDir);
        engine::PlayerPrefs::Reload();
        engine::Resources::SetRoot(SB_ASSET_DIR);
    }
    ~Session() {
        _rt.reset();
        arch::GameStatics::Reset();
        engine::PlayerPrefs::Reload();
    }

    // The runtime as the game's start makes it, and the first scene asked for.
    void Start() {
        _rt = std::make_unique<engine::Runtime>();
        engine::Application::InstallSystems(*_rt, true);
        content::RegisterContent();
        engine::SceneManager::LoadSceneAsync(0);
    }
    arch::GameStateMachine* machine() const {
        auto* boot = _rt->FindObjectOfType<arch::GameBootstrapper>(true);
        return boot && boot->game() ? boot->game()->StateMachine.get() : nullptr;
    }
    bool Playing() const {
        auto* m = machine();
        return m && m->IsActive<arch::GameLoopState>() && engine::SceneManager::activeSceneName() == "Level 1";
    }
    // Frames as fast as they go until `done`; false when it never came.
    bool Until(const std::function<bool()>& done) {
        for (int i = 0; i < kMaxFrames && !done(); ++i) _rt->Frame(kDt);
        return done();
    }

private:
    std::unique_ptr<engine::Runtime> _rt;
};

}  // namespace

BootClock::BootClock()
    : _dataDir(std::filesystem::temp_directory_path() /
               ("sb-bench-game-boot-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {}

BootClock::~BootClock() {
    engine::DataDirectory::Reset();
    engine::Resources::ResetRoot();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

FrameStats BootClock::Boots(int count) {
    FrameStats times;
    for (int i = 0; i < count; ++i) {
        Session s(_dataDir);
        const auto t0 = FrameStats::Clock::now();
        s.Start();
        if (!s.Until([&] { return s.Playing(); })) return {};
        times.Add(FrameStats::Clock::now() - t0);
    }
    return times;
}

FrameStats BootClock::Restarts(int count) {
    Session s(_dataDir);
    s.Start();
    if (!s.Until([&] { return s.Playing(); })) return {};
    FrameStats times;
    for (int i = 0; i < count; ++i) {
        const auto t0 = FrameStats::Clock::now();
        s.machine()->Enter<arch::LoadLevelState, std::string>("Level 1");
        // The state changes at once; the level is back when the new scene has loaded too.
        if (!s.Until([&] { return s.Playing() && !engine::SceneManager::loadPending(); })) return {};
        times.Add(FrameStats::Clock::now() - t0);
    }
    return times;
}

}  // namespace gamebench
