/*
 * Builds one run from the parsed options, drives its frames and takes it apart again. Initialize
 * has to succeed before Run, because the loop dereferences the platform and runtime it creates. In
 * each frame the time step from the platform's BeginFrame feeds Runtime::Frame, and EndFrame
 * closes it. Quit and Run meet only in _quit and _status, while teardown waits for the destructor,
 * so the screenshot and onLastFrame still find both objects alive.
 */
#include "engine/app/Application.h"

#include <chrono>
#include <filesystem>

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/HeadlessPlatform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/UISystem.h"

namespace engine {

Application::Application(AppOptions options) : _options(std::move(options)) {
    s_current = this;
}

Application::~Application() {
    _runtime.reset();  // objects and systems go before the window they draw into
    if (_platform) _platform->Shutdown();
    _platform.reset();
    // A log file exists only in a windowed run, the one case where Initialize may have lowered the
    // console level.
    if (_logFile) Log::SetConsoleLevel(LogLevel::Info);
    _logFile.reset();
    // A newer Application may have taken over s_current, and its pointer must survive this one's
    // end.
    if (s_current == this) s_current = nullptr;
}

void Application::InstallSystems(Runtime& runtime, bool headless) {
    // Where each steps within a phase is the systems' own slot (engine/core/FramePhase.h), not
    // the order of these lines.
    InputSystem::Install(runtime);
    runtime.AddSystem(std::make_unique<PhysicsWorld>());
    runtime.AddSystem(std::make_unique<AnimatorSystem>());
    runtime.AddSystem(std::make_unique<NavigationSystem>());
    AudioSystem::Options audio;
    audio.useDevice = !headless;
    runtime.AddSystem(std::make_unique<AudioSystem>(audio));
    // Nothing draws the interface's lists without a window; a window turns them back on.
    UISystem::Install(runtime).SetBuildDrawData(!headless);
    RenderSystem::Install(runtime);
}

bool Application::Initialize(std::string& error) {
    namespace fs = std::filesystem;
    if (!_options.dataDir.empty()) DataDirectory::Set(_options.dataDir);
    if (!DataDirectory::Ensure(DataDirectory::Path())) {
        error = "cannot create the data directory " + DataDirectory::Path().string();
        return false;
    }
    if (!_options.headless) {
        const std::string logPath = (DataDirectory::Path() / kLogFile).string();
        _logFile = std::make_unique<LogFile>(logPath);
        if (!_options.verbose) Log::SetConsoleLevel(LogLevel::Warning);
        if (!_logFile->isOpen()) Log::Warning("Could not write the log file " + logPath);
    }
    if (!_options.assetRoot.empty()) Resources::SetRoot(_options.assetRoot);
    std::error_code ec;
    // With the error_code overload a failed lookup counts as "not a directory" instead of
    // throwing.
    if (!fs::is_directory(Resources::Root(), ec)) {
        error = "asset folder not found: " + Resources::Root().string();
        return false;
    }
    // An explicit seed of 0 is kept, since the optional tests presence, not value; otherwise the
    // clock's low 32 bits serve.
    const auto seed = _options.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFFFFu));
    Random::InitState(seed);

    _runtime = std::make_unique<Runtime>();
    InstallSystems(*_runtime, _options.headless);

    if (_options.headless) _platform = std::make_unique<HeadlessPlatform>();
    else _platform = CreateWindowPlatform();
    // After a failure here the platform stays set, so the destructor still calls Shutdown on it.
    if (!_platform || !_platform->Initialize(*_runtime, _options)) {
        error = "could not open the game window (try --headless)";
        return false;
    }

    if (!_options.inputFile.empty()) {
        auto script = std::make_unique<ScriptedInput>();
        std::string why;
        if (!script->Load(_options.inputFile, why)) {
            error = "cannot use the input file " + _options.inputFile + ": " + why;
            return false;
        }
        // Needs the input system that InstallSystems put into the runtime above.
        InputSystem::Current()->AddSource(std::move(script));
    }
    return true;
}

int Application::Run() {
    int frame = 0;
    // Limits are tested between frames, so a frame that calls Quit still finishes. With frames = 3
    // the loop runs frames 0, 1 and 2; with 0 it runs none.
    while (!_quit && !_platform->quitRequested() && (_options.frames < 0 || frame < _options.frames)) {
        const float dt = _platform->BeginFrame();
        _runtime->Frame(dt);
        _platform->EndFrame();
        ++frame;
    }
    if (!_options.screenshotFile.empty()) {
        if (_platform->SaveScreenshot(_options.screenshotFile)) {
            Log::Info("Screenshot written to " + _options.screenshotFile);
        } else {
            Log::Error("Could not write the screenshot " + _options.screenshotFile);
            // A failure status given to Quit wins: 3 stays 3, only 0 becomes 1.
            if (_status == 0) _status = 1;
        }
    }
    if (onLastFrame) onLastFrame();
    return _status;
}

void Application::Quit(int status) {
    _quit = true;
    _status = status;
}

}  // namespace engine
