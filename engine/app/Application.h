#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"

namespace engine {

class Runtime;

// Owns the runtime and the platform and runs the frame loop.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current() { return s_current; }

    static constexpr const char* kLogFile = "survivor-bus.log";

    // Data directory, asset root, seed, the platform and every engine system. False (with `error`)
    // when something the run needs is missing. A windowed run writes its whole log to kLogFile in
    // the data directory and prints only warnings and errors unless `verbose`; a headless run
    // prints everything.
    bool Initialize(std::string& error);

    // Runs frames until the frame limit, a quit request or the window closing; the exit status.
    int Run();
    void Quit(int status = 0);

    Runtime& runtime() { return *_runtime; }
    Platform& platform() { return *_platform; }
    const AppOptions& options() const { return _options; }

    // The engine systems a run has (input, physics, navigation, audio, rendering, UI), for a
    // runtime made elsewhere too: tests boot the game on them headless.
    static void InstallSystems(Runtime& runtime, bool headless);

    // Called once after the last frame, before the platform shuts down.
    std::function<void()> onLastFrame;

private:
    static inline Application* s_current = nullptr;
    AppOptions _options;
    std::unique_ptr<LogFile> _logFile;  // first made, last gone: it holds the run's last lines
    std::unique_ptr<Runtime> _runtime;
    std::unique_ptr<Platform> _platform;
    bool _quit = false;
    int _status = 0;
};

}  // namespace engine
