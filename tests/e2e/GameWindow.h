#pragma once
// A real SDL window over a test's runtime, keeping its frames so that a test can save one and
// read its pixels back. Open it only once DisplayReachable has said yes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "tests/e2e/ScreenImage.h"

namespace e2e {

class GameWindow {
public:
    GameWindow() = default;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow() { Close(); }

    // The window at the platform's default size, or `width` x `height`.
    bool Open(engine::Runtime& rt, int width = 0, int height = 0) {
        engine::AppOptions options;
        if (width > 0 && height > 0) {
            options.width = width;
            options.height = height;
        }
        if (!_platform.Initialize(rt, options)) return false;
        _rt = &rt;
        _platform.SetCaptureFrames(true);
        return true;
    }

    // Closes the window while the runtime is still there (a second call does nothing).
    void Close() {
        if (_rt) _platform.Shutdown();
        _rt = nullptr;
    }

    // One frame of a fixed step: what moves ends up the same whatever the window's pace.
    void Step(float dt) {
        _platform.BeginFrame();
        _rt->Frame(dt);
        _platform.EndFrame();
    }

    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i) Step(dt);
    }

    // One frame at the window's own pace; its step.
    float Frame() {
        const float dt = _platform.BeginFrame();
        _rt->Frame(dt);
        _platform.EndFrame();
        return dt;
    }

    // The last frame saved as "<build dir>/<name>.png", an older file of that name gone first;
    // the path, or empty when it could not be saved.
    std::string Shot(const std::string& name) {
        const std::string path = std::string(SB_BINARY_DIR) + "/" + name + ".png";
        std::filesystem::remove(path);
        return _platform.SaveScreenshot(path) ? path : std::string();
    }

private:
    engine::SdlPlatform _platform;
    engine::Runtime* _rt = nullptr;
};

// A plain daylight stage for a close-up: a sky behind `camera`, a sun from the upper left, and a
// flat floor `floorSize` metres across under the origin, so that dark or coloured models stand out.
inline void AddDaylightStage(engine::Camera& camera, float ambient, float floorSize, glm::vec4 floorColor) {
    camera.backgroundColor = {0.45f, 0.62f, 0.85f, 1.0f};
    auto* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>()->intensity = 0.9f;
    engine::RenderSettings::ambientLight = {ambient, ambient, ambient};
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetLocalScale({floorSize, 1, floorSize});
    auto* floorMesh = floor->AddComponent<engine::MeshRenderer>();
    floorMesh->mesh = engine::PrimitiveType::Plane;
    floorMesh->color = floorColor;
}

// A window size for a parameterised test, named "1280x720" in the test's name.
struct WindowSize {
    int width, height;
};

inline std::string WindowSizeName(const ::testing::TestParamInfo<WindowSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// A test run once for each window size, skipped without a display.
class WindowSizeTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        std::string why;
        if (!DisplayReachable(why)) GTEST_SKIP() << why;
    }
};

// Pixels inside `r` (its one-pixel border left out) that `match`.
inline int CountPixels(const Image8& img, const engine::UIRect& r, bool (*match)(glm::ivec3)) {
    int n = 0;
    for (int y = static_cast<int>(r.min.y) + 1; y < static_cast<int>(r.max().y) - 1; ++y)
        for (int x = static_cast<int>(r.min.x) + 1; x < static_cast<int>(r.max().x) - 1; ++x)
            if (match(img.At(x, y))) ++n;
    return n;
}

}  // namespace e2e
