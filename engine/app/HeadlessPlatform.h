#pragma once
#include "engine/app/Platform.h"

namespace engine {

// No window, no sound, a fixed frame time: runs are the same frame by frame.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(float frameTime = 1.0f / 60.0f) : _frameTime(frameTime) {}
    bool Initialize(Runtime& runtime, const AppOptions& options) override;
    float BeginFrame() override { return _frameTime; }
    void EndFrame() override {}
    bool quitRequested() const override { return _quit; }
    bool headless() const override { return true; }
    void RequestQuit() { _quit = true; }

private:
    float _frameTime;
    bool _quit = false;
};

}  // namespace engine
