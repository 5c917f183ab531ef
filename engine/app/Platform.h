#pragma once
#include <memory>
#include <string>

namespace engine {

class Runtime;
struct AppOptions;

// What the application runs on: a window with GL and sound, or nothing at all (headless).
// A platform adds its systems (input source, renderer, audio device) to the runtime.
class Platform {
public:
    virtual ~Platform() = default;
    virtual bool Initialize(Runtime& runtime, const AppOptions& options) = 0;
    // Seconds since the previous frame (fixed on a headless platform).
    virtual float BeginFrame() = 0;
    // Presents the frame and waits for vsync or the target frame rate.
    virtual void EndFrame() = 0;
    virtual bool quitRequested() const = 0;
    virtual bool headless() const = 0;
    virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
    virtual void Shutdown() {}
};

// The windowed platform (SDL2 + OpenGL); defined with it.
std::unique_ptr<Platform> CreateWindowPlatform();

}  // namespace engine
