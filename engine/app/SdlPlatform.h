#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// A resizable SDL2 window with an OpenGL 3.3 core context: pumps SDL events into the input
// system, applies the cursor lock, draws the 3D scene (GLRenderer) and the UI's ImGui draw data,
// and honours DisplaySettings (vsync, or sleeping to the target frame rate).
class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    bool Initialize(Runtime& runtime, const AppOptions& options) override;
    float BeginFrame() override;
    void EndFrame() override;
    bool quitRequested() const override { return _quit; }
    bool headless() const override { return false; }
    // Writes the last presented frame as PNG; needs capture on (on by itself with --screenshot).
    bool SaveScreenshot(const std::string& path) override;
    void Shutdown() override;

    // Keeps a copy of every frame before it is presented, for SaveScreenshot.
    void SetCaptureFrames(bool capture) { _capture = capture; }
    void RequestQuit() { _quit = true; }
    SDL_Window* window() const { return _window; }

private:
    void HandleEvent(const SDL_Event& e);
    void UpdateScreenSize();
    void ApplyCursor();
    void ApplySwapInterval();
    void DrawUi();
    void Capture();
    void Pace();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _quit = false;
    bool _capture = false;
    bool _imguiReady = false;
    bool _sdlStarted = false;
    int _swapInterval = -2;
    bool _vsyncWorks = false;
    int _drawableWidth = 0, _drawableHeight = 0;
    int _windowWidth = 0, _windowHeight = 0;
    bool _relativeMouse = false;
    int _cursorShown = -1;
    std::vector<unsigned char> _lastFrame;
    int _lastFrameWidth = 0, _lastFrameHeight = 0;
    std::chrono::steady_clock::time_point _lastBegin{};
    std::chrono::steady_clock::time_point _nextDeadline{};
    bool _started = false;
};

}  // namespace engine
