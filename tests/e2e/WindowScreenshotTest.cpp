/*
 * Tests the SDL window against a real display in three ways: what it draws, what input it passes
 * on and how it paces frames. The drawing test builds a small scene with a panel, saves a frame
 * and samples colours where the camera or the UI layout says things should be. The input test
 * pushes made-up SDL events and reads the engine's input state after the next frame. The pacing
 * test compares the frame times the platform reports with the wall clock. Each test has its own
 * runtime and platform, begins a frame before ending it, and skips without a display.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScreenImage.h"
#include "engine/app/AppOptions.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/Core.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

using e2e::DisplayReachable;
using e2e::Image8;

// The centre of the element's canvas rectangle, used by the caller as a picture position counted
// from the bottom left. The object must have a RectTransform.
glm::vec2 Pixel(GameObject* panel) {
    return panel->GetComponent<RectTransform>()->canvasRect().center();
}

// Only offset and size are set; anchors and pivot keep their defaults. The offset is relative to
// the parent, so the label and button move along with the panel.
GameObject* UiElement(const std::string& name, Transform* parent, glm::vec2 anchoredPosition, glm::vec2 size) {
    auto* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchoredPosition = anchoredPosition;
    rt->sizeDelta = size;
    return g;
}

TEST(WindowScreenshot, ShowsSkyLitPrimitivesAndReadableText) {
    std::string why;
    if (!DisplayReachable(why)) GTEST_SKIP() << why;

    Runtime rt;
    // Just input, rendering and UI are installed, so no game content takes part in these frames.
    InputSystem::Install(rt);
    RenderSystem::Install(rt);
    UISystem::Install(rt);

    auto* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 3, -8});
    camObj->transform()->SetEulerAngles({12, 0, 0});
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.40f, 0.60f, 0.85f, 1.0f};

    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.9f;
    RenderSettings::ambientLight = {0.35f, 0.35f, 0.35f};

    auto* ground = GameObject::Create("Ground");
    ground->transform()->SetLocalScale({4, 1, 4});
    auto* groundMesh = ground->AddComponent<MeshRenderer>();
    groundMesh->mesh = PrimitiveType::Plane;
    groundMesh->color = {0.35f, 0.55f, 0.3f, 1};

    auto* cube = GameObject::Create("Cube");
    cube->transform()->SetPosition({0, 1, 0});
    cube->transform()->SetLocalScale({2, 2, 2});
    // No mesh is chosen here: the test relies on the renderer's default being the cube.
    auto* cubeMesh = cube->AddComponent<MeshRenderer>();
    cubeMesh->color = {0.9f, 0.1f, 0.1f, 1};

    // With the plane and the cube these make five different primitive types, which the draw-call
    // limit below counts on.
    const struct {
        PrimitiveType type;
        glm::vec3 at;
        glm::vec4 color;
    } others[] = {
        {PrimitiveType::Sphere, {-3.5f, 0.75f, 1}, {0.9f, 0.8f, 0.2f, 1}},
        {PrimitiveType::Capsule, {3.5f, 1, 1}, {0.2f, 0.4f, 0.9f, 1}},
        {PrimitiveType::Cylinder, {-6, 1, 4}, {0.7f, 0.7f, 0.7f, 1}},
    };
    for (const auto& o : others) {
        auto* g = GameObject::Create("Shape");
        g->transform()->SetPosition(o.at);
        auto* m = g->AddComponent<MeshRenderer>();
        m->mesh = o.type;
        m->color = o.color;
    }

    auto* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<RectTransform>()->Stretch();
    GameObject* panel = UiElement("Panel", canvasObj->transform(), {-420, 220}, {360, 200});
    const glm::vec4 panelColor{0.1f, 0.1f, 0.15f, 1.0f};
    panel->AddComponent<Image>()->color = panelColor;
    GameObject* label = UiElement("Label", panel->transform(), {0, 40}, {320, 60});
    auto* text = label->AddComponent<Text>();
    text->SetText("Survivor Bus");
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 1, 1, 1};
    GameObject* button = UiElement("Button", panel->transform(), {0, -50}, {200, 60});
    button->AddComponent<Image>()->color = {0.85f, 0.55f, 0.1f, 1};
    button->AddComponent<Button>();
    GameObject* buttonLabel = UiElement("ButtonLabel", button->transform(), {0, 0}, {200, 60});
    auto* buttonText = buttonLabel->AddComponent<Text>();
    buttonText->SetText("Start");
    buttonText->fontSize = 30;
    buttonText->alignment = TextAnchor::MiddleCenter;
    buttonText->color = {0, 0, 0, 1};

    SdlPlatform platform;
    AppOptions options;
    ASSERT_TRUE(platform.Initialize(rt, options));
    // The default options have to give this size, because fixed sample points such as (1000, 710)
    // are chosen for it.
    ASSERT_EQ(Screen::width(), 1280);
    ASSERT_EQ(Screen::height(), 720);
    platform.SetCaptureFrames(true);
    for (int i = 0; i < 5; ++i) {
        rt.Frame(platform.BeginFrame());
        platform.EndFrame();
    }
    // Five primitive types are in the scene, so the limit of six leaves room for a single further
    // call.
    EXPECT_GT(RenderSystem::Current()->backend().drawCalls(), 0);
    EXPECT_LE(RenderSystem::Current()->backend().drawCalls(), 6);  // one per shape, not per object

    const std::string path = std::string(SB_BINARY_DIR) + "/window-screenshot.png";
    // Without this, a picture left by an earlier run could be read in place of the new one.
    std::filesystem::remove(path);
    ASSERT_TRUE(platform.SaveScreenshot(path));
    Image8 img(path);
    ASSERT_NE(img.data, nullptr);
    ASSERT_EQ(img.w, 1280);
    ASSERT_EQ(img.h, 720);

    // Sky at the top, away from the panel.
    const glm::ivec3 sky = img.At(1000, 710);
    // The camera's background colour times 255: 0.40, 0.60 and 0.85 give 102, 153 and about 217.
    EXPECT_NEAR(sky.r, 102, 3);
    EXPECT_NEAR(sky.g, 153, 3);
    EXPECT_NEAR(sky.b, 217, 3);

    // The cube where the camera projects its centre: red, lit above the ambient share.
    const glm::vec3 c = cam->WorldToScreenPoint(cube->transform()->position());
    const glm::ivec3 red = img.At(static_cast<int>(c.x), static_cast<int>(c.y));
    // Ambient light alone would give 0.35 * 0.9 * 255, about 80. Asking for more than 100 means
    // the sun must add its part.
    EXPECT_GT(red.r, 0.35f * 0.9f * 255 + 20) << red.r << "," << red.g << "," << red.b;
    EXPECT_LT(red.g, 60);
    EXPECT_LT(red.b, 60);

    // The ground below the cube is green.
    const glm::vec3 g = cam->WorldToScreenPoint({0, 0, -3});
    // The sampled point lies at z = -3, between the camera at z = -8 and the cube around the
    // origin, so the cube does not cover it.
    const glm::ivec3 green = img.At(static_cast<int>(g.x), static_cast<int>(g.y));
    EXPECT_GT(green.g, green.r);
    EXPECT_GT(green.g, green.b);

    // The panel shows its colour around the text, and the text's white strokes inside it.
    const glm::vec2 panelCorner = panel->GetComponent<RectTransform>()->canvasRect().min + glm::vec2(6, 6);
    // Six pixels in from the corner is clear of the label and the button, so this is the bare
    // panel colour. It also serves as the reference for the dark count below.
    const glm::ivec3 bg = img.At(static_cast<int>(panelCorner.x), static_cast<int>(panelCorner.y));
    EXPECT_NEAR(bg.r, 0.1f * 255, 3);
    EXPECT_NEAR(bg.b, 0.15f * 255, 3);
    const UIRect textRect = label->GetComponent<RectTransform>()->canvasRect();
    int bright = 0, dark = 0;
    for (int y = static_cast<int>(textRect.min.y); y < static_cast<int>(textRect.max().y); ++y)
        for (int x = static_cast<int>(textRect.min.x); x < static_cast<int>(textRect.max().x); ++x) {
            const glm::ivec3 p = img.At(x, y);
            // Blended pixels at the edges of the strokes match neither test and are left out of
            // both counts.
            if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
            else if (std::abs(p.r - bg.r) < 4 && std::abs(p.b - bg.b) < 4) ++dark;
        }
    EXPECT_GT(bright, 300);  // strokes of a dozen 40-pixel glyphs
    EXPECT_GT(dark, bright);  // and still mostly panel between them

    // The button: its orange face with dark label strokes in the middle.
    const glm::vec2 b = Pixel(button);
    int orange = 0, ink = 0;
    // Covers 180 by 50 pixels of the 200 by 60 button, staying 10 pixels off the sides and 5 off
    // the top and bottom.
    for (int y = static_cast<int>(b.y) - 25; y < static_cast<int>(b.y) + 25; ++y)
        for (int x = static_cast<int>(b.x) - 90; x < static_cast<int>(b.x) + 90; ++x) {
            const glm::ivec3 p = img.At(x, y);
            // The face colour comes to about 217, 140 and 26, well within these limits; the label
            // is black.
            if (p.r > 190 && p.g > 110 && p.g < 160 && p.b < 50) ++orange;
            else if (p.r < 60 && p.g < 60 && p.b < 60) ++ink;
        }
    EXPECT_GT(orange, ink);
    EXPECT_GT(ink, 100);

    platform.Shutdown();
}

// Each step pushes an event or changes a setting, runs one whole frame and then checks. The state
// is read after the frame has ended, so it must still stand at that point.
TEST(WindowPlatform, FeedsKeysMouseAndQuitToTheFrameThatFollows) {
    std::string why;
    if (!DisplayReachable(why)) GTEST_SKIP() << why;
    Runtime rt;
    InputSystem::Install(rt);
    SdlPlatform platform;
    AppOptions options;
    options.width = 640;
    options.height = 480;
    ASSERT_TRUE(platform.Initialize(rt, options));
    ASSERT_EQ(Screen::width(), 640);
    auto frame = [&] {
        rt.Frame(platform.BeginFrame());
        platform.EndFrame();
    };
    frame();
    // Flushing clears only what is already in SDL's queue, so waiting window events are pumped
    // into it first. Otherwise a real mouse motion could mix with the ones pushed below.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the window manager said on opening

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // Only the scancode is filled in and the key symbol stays zero, so the platform has to
    // recognise the key by its scancode.
    e.key.keysym.scancode = SDL_SCANCODE_W;
    e.key.windowID = SDL_GetWindowID(platform.window());
    SDL_PushEvent(&e);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = e.key.windowID;
    // SDL counts y downwards from the top: row 30 of 480 must come out as 449, and a step of 6
    // down as -6.
    m.motion.x = 100;
    m.motion.y = 30;
    m.motion.xrel = 4;
    m.motion.yrel = 6;
    SDL_PushEvent(&m);
    frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 480 - 1 - 30));  // origin bottom-left
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(4, -6));                 // y up

    // SDL copies a pushed event, so the same struct can be reused; the scancode and window stay as
    // they were.
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));

    // Setting the lock state does not reach SDL at once; the frame that follows applies it, hence
    // a frame before each check.
    Cursor::lockState = CursorLockMode::Locked;
    frame();
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    Cursor::lockState = CursorLockMode::None;
    frame();
    EXPECT_FALSE(SDL_GetRelativeMouseMode());

    // Checked first, so that the later true can only come from the pushed quit event.
    EXPECT_FALSE(platform.quitRequested());
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    frame();
    EXPECT_TRUE(platform.quitRequested());
    platform.Shutdown();
}

// Six frames after a first one, timed: the clock the frames report and the wall clock.
float PacedFrames(SdlPlatform& platform, float& reportedAverage) {
    // One untimed frame goes first, so that the first measured one has a predecessor to take its
    // time from.
    platform.BeginFrame();
    platform.EndFrame();
    const auto start = std::chrono::steady_clock::now();
    float sum = 0.0f;
    for (int i = 0; i < 6; ++i) {
        sum += platform.BeginFrame();
        platform.EndFrame();
    }
    // The caller gets two averages in seconds per frame: the platform's own figure through the
    // reference, the wall clock's as the result.
    reportedAverage = sum / 6;
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count() / 6;
}

// The runtime never runs a frame here, so the measured time is that of the platform's begin and
// end calls alone.
TEST(WindowPlatform, PacesToTheTargetRateOrTheVsyncInterval) {
    std::string why;
    if (!DisplayReachable(why)) GTEST_SKIP() << why;
    Runtime rt;
    SdlPlatform platform;
    AppOptions options;
    options.width = 320;
    options.height = 240;
    ASSERT_TRUE(platform.Initialize(rt, options));
    // With vsync off the target rate decides: 20 frames a second, or 0.05 seconds each.
    DisplaySettings::vSyncCount = 0;
    DisplaySettings::targetFrameRate = 20;
    float reported = 0.0f;
    const float perFrame = PacedFrames(platform, reported);
    // Never faster than the target; slower only when a busy machine (a parallel test run) starves it.
    EXPECT_GT(perFrame, 0.05f * 0.9f);
    // The wall clock may thus lie between 0.045 and 0.15 seconds per frame; the reported average
    // may go a little lower, down to 0.03.
    EXPECT_LT(perFrame, 0.05f * 3.0f);
    EXPECT_GT(reported, 0.05f - 0.02f);
    EXPECT_LT(reported, 0.05f * 3.0f);

    // Half the display rate (vsync every second refresh; kept by the clock where there is no vsync).
    DisplaySettings::vSyncCount = 2;
    DisplaySettings::targetFrameRate = 200;  // ignored while vsync is on
    PacedFrames(platform, reported);
    // Two refreshes at 60 Hz take about 0.033 seconds, while the target of 200 would give 0.005.
    // The limit of about 0.017 lies between them and shows which setting won.
    EXPECT_GT(reported, 1.0f / 60.0f);
    // These settings are static and outlive the test, so the values used above must not carry over
    // to later ones.
    DisplaySettings::vSyncCount = 1;
    DisplaySettings::targetFrameRate = -1;
    platform.Shutdown();
}

}  // namespace
