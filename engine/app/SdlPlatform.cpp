/*
 * Runs the game in an SDL window with an OpenGL 3.3 core context. BeginFrame measures the time
 * step, applies changed vsync and cursor settings and queues the window's events on the input
 * system; the runtime's frame follows, and EndFrame draws the interface, copies the picture if
 * wanted, swaps the buffers and waits. Sizes are kept in window units and in pixels, because
 * events arrive in the first and the engine is given the second. Shutdown releases whatever
 * Initialize managed to create, in reverse order, and may be called repeatedly.
 */
#include "engine/app/SdlPlatform.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui/backends/imgui_impl_opengl3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UISystem.h"

namespace engine {

std::unique_ptr<Platform> CreateWindowPlatform() {
    return std::make_unique<SdlPlatform>();
}

namespace {

// Mesa unloads its DRI driver when the display closes; the leak checker can then no longer name
// the driver's own allocations, and its suppressions for them miss. Keep the driver mapped.
void PinGlDriver() {
#if defined(__SANITIZE_ADDRESS__)
    // Walks the loaded libraries. RTLD_NOLOAD opens only what is already in memory, and
    // RTLD_NODELETE makes it stay there; returning 0 continues the walk. The driver is loaded by
    // the time a context exists, hence the call after its creation.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    Shutdown();
}

// A failure returns at once and leaves what was already created in the members, where Shutdown
// finds it.
bool SdlPlatform::Initialize(Runtime& runtime, const AppOptions& options) {
    if (auto* ui = runtime.GetSystem<UISystem>()) ui->SetBuildDrawData(true);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL could not start its video: ") + SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    // SDL needs these attributes before the window is created, since they influence the pixel
    // format it chooses.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // With high DPI allowed, the drawable area can have more pixels than the window has units, so
    // the two sizes are read separately.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow("Survivor Bus", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options.width), std::max(1, options.height), flags);
    if (!_window) {
        Log::Error(std::string("SDL could not open the window: ") + SDL_GetError());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context || SDL_GL_MakeCurrent(_window, _context) != 0) {
        Log::Error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    // The version is ten times the major number plus the minor, so 3.3 reads as 33 and the message
    // splits it again.
    if (epoxy_gl_version() < 33) {
        Log::Error("OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                   std::to_string(epoxy_gl_version() % 10));
        return false;
    }
    PinGlDriver();
    // The renderer makes GL objects, so it has to wait for a current context.
    auto renderer = std::make_unique<GLRenderer>();
    if (!renderer->ok()) {
        Log::Error("the renderer did not start: " + renderer->error());
        return false;
    }
    RenderSystem::Install(runtime).SetBackend(std::move(renderer));

    // The UI builds its draw lists before the first frame is presented, so its font texture must
    // exist before then.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // The GL back end keeps its data in the current ImGui context, so it must start in the one the
    // UI's font belongs to. Afterwards the earlier context is restored, if there was one.
    ImGui::SetCurrentContext(UIFont::Context());
    _imguiReady = ImGui_ImplOpenGL3_Init("#version 330 core") && ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui::SetCurrentContext(previous ? previous : UIFont::Context());
    // Not fatal: the game runs on, and DrawUi returns early.
    if (!_imguiReady) Log::Warning("the UI's GL back end did not start; no UI will be drawn");

    UpdateScreenSize();
    ApplySwapInterval();
    if (auto* input = InputSystem::Current()) {
        input->SetTouchSupported(SDL_GetNumTouchDevices() > 0);
        input->SetMousePresent(true);
    }
    // Pixels are read back only when asked for, as that makes the processor wait for the graphics
    // card.
    _capture = _capture || !options.screenshotFile.empty();
    Log::Info(std::string("Window opened with OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

void SdlPlatform::UpdateScreenSize() {
    // The first size is in pixels and the second in window units; on a display scaled by two they
    // may be 2560 and 1280 wide. Screen gets the pixels.
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
    Screen::SetSize(_drawableWidth, _drawableHeight);
}

void SdlPlatform::ApplySwapInterval() {
    const int wanted = std::clamp(DisplaySettings::vSyncCount, 0, 4);
    // Called every frame, but SDL is asked only when the setting changes. The new value is stored
    // even if the driver refuses it, so the warning is not repeated each frame.
    if (wanted == _swapInterval) return;
    _swapInterval = wanted;
    // The result also decides whether Pace has to wait by the clock.
    _vsyncWorks = SDL_GL_SetSwapInterval(wanted) == 0;
    if (!_vsyncWorks && wanted > 0)
        Log::Warning(std::string("vsync is not available (") + SDL_GetError() + "); frames are paced by the clock");
}

void SdlPlatform::ApplyCursor() {
    // A locked cursor uses SDL's relative mode, which reports movement without a pointer that
    // stops at the window's edge. Both settings are compared with the last ones applied, so SDL is
    // called only on a change.
    const bool relative = Cursor::lockState == CursorLockMode::Locked;
    if (relative != _relativeMouse) {
        _relativeMouse = relative;
        SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
    }
    const int shown = Cursor::visible && !relative ? 1 : 0;
    if (shown != _cursorShown) {
        _cursorShown = shown;
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }
}

float SdlPlatform::BeginFrame() {
    const auto now = std::chrono::steady_clock::now();
    // The first frame has no predecessor to measure from and is given a sixtieth of a second.
    float dt = 1.0f / 60.0f;
    // Measured from begin to begin, so the wait at the end of the previous frame is included.
    if (_started) dt = std::chrono::duration<float>(now - _lastBegin).count();
    _started = true;
    _lastBegin = now;

    ApplySwapInterval();
    ApplyCursor();
    // Queued before the runtime's frame, so its input step applies them in this same frame.
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    return dt;
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
    InputSystem* input = InputSystem::Current();
    // Pixels per window unit, falling back to 1 while a size is still zero.
    const float sx = _windowWidth > 0 ? static_cast<float>(_drawableWidth) / static_cast<float>(_windowWidth) : 1.0f;
    const float sy = _windowHeight > 0 ? static_cast<float>(_drawableHeight) / static_cast<float>(_windowHeight) : 1.0f;
    // SDL counts y downwards from the top, the engine upwards from the bottom. In a window 720
    // units high, y = 0 becomes 719 and y = 719 becomes 0, before scaling to pixels.
    auto toPixels = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * sx, static_cast<float>(_windowHeight - 1 - y) * sy);
    };
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateScreenSize();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input) input->QueueFocusLost();
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated key-down events; dropping them leaves one down for one
            // press.
            if (!input || e.key.repeat) break;
            const KeyCode key = KeyCodeFromSdlScancode(e.key.keysym.scancode);
            if (key == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN) input->QueueKeyDown(key);
            else input->QueueKeyUp(key);
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id. The finger cases below
            // handle them, so they are skipped here to avoid counting a touch twice.
            if (!input || e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The relative movement is scaled like the position, and its y is negated to point
            // upwards.
            input->QueueMouseMotion(
                toPixels(e.motion.x, e.motion.y),
                glm::vec2(static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (!input || e.button.which == SDL_TOUCH_MOUSEID) break;
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            else if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            else if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) break;
            // The position goes in before the button, so the press happens where the pointer is.
            // In relative mode there is no meaningful position to send.
            if (!_relativeMouse) input->QueueMouseMoveTo(toPixels(e.button.x, e.button.y));
            input->QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (!input || e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports its values with the opposite sign, so this brings them back
            // to the usual direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input->QueueMouseWheel(glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!input) break;
            input->SetTouchSupported(true);
            // SDL's finger ids have 64 bits; keeping the low 31 gives an int that is not negative.
            const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            // Finger positions are fractions of the window from its top left. On a 1280 by 720
            // drawable, (0.5, 0.25) becomes (640, 540).
            const glm::vec2 p{e.tfinger.x * static_cast<float>(_drawableWidth),
                              (1.0f - e.tfinger.y) * static_cast<float>(_drawableHeight)};
            if (e.type == SDL_FINGERDOWN) input->QueueFingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) input->QueueFingerMove(id, p);
            else input->QueueFingerUp(id, p);
            break;
        }
        default:
            break;
    }
}

void SdlPlatform::DrawUi() {
    UISystem* ui = UISystem::Current();
    // There is nothing to draw without a working back end, a UI system or finished draw lists.
    if (!_imguiReady || !ui || !ui->drawData()) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(UIFont::Context());
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplOpenGL3_RenderDrawData(ui->drawData());
    ImGui::SetCurrentContext(previous ? previous : UIFont::Context());
}

// Copies the back buffer into _lastFrame as tightly packed RGB, replacing the previous frame. It
// must run before the swap, after which the back buffer's content is undefined.
void SdlPlatform::Capture() {
    const int w = _drawableWidth, h = _drawableHeight;
    if (w <= 0 || h <= 0) return;
    std::vector<unsigned char> rows(static_cast<std::size_t>(w) * h * 3);
    // By default GL pads rows to a multiple of 4 bytes. A row of 1366 pixels takes 4098 bytes and
    // would be padded to 4100, which does not fit the buffer sized above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows start at the bottom, PNG's at the top.
    _lastFrame.resize(rows.size());
    const std::size_t stride = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < h; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(h - 1 - y) * stride, stride, _lastFrame.data() + y * stride);
    _lastFrameWidth = w;
    _lastFrameHeight = h;
}

void SdlPlatform::EndFrame() {
    if (!_window) return;
    // The interface is drawn over the finished scene, and before Capture so that it appears in
    // screenshots.
    DrawUi();
    if (_capture) Capture();
    SDL_GL_SwapWindow(_window);
    Pace();
}

void SdlPlatform::Pace() {
    // With vsync the swap waits; without it, a target frame rate is kept by sleeping.
    // Where vsync was asked for but the driver has none (Xvfb), the display's rate is kept instead.
    const auto now = std::chrono::steady_clock::now();
    double rate = 0.0;
    if (DisplaySettings::vSyncCount > 0) {
        if (!_vsyncWorks) {
            SDL_DisplayMode mode;
            const int display = SDL_GetWindowDisplayIndex(_window);
            const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                               ? mode.refresh_rate
                               : 60;
            // A vSyncCount of 2 on a 60 Hz display gives 30 frames a second, as working vsync
            // would.
            rate = static_cast<double>(hz) / DisplaySettings::vSyncCount;
        }
    } else if (DisplaySettings::targetFrameRate > 0) {
        rate = DisplaySettings::targetFrameRate;
    }
    if (rate <= 0.0) {
        // No waiting is wanted here. Moving the deadline along means that a rate set later starts
        // from the present.
        _nextDeadline = now;
        return;
    }
    const auto period =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / rate));
    // The deadline advances from the previous one, not from now, so a sleep that ends slightly
    // late shortens the next wait instead of slowing the average rate.
    _nextDeadline += period;
    if (_nextDeadline < now - period) _nextDeadline = now;  // fell behind: do not rush to catch up
    if (_nextDeadline > now) std::this_thread::sleep_until(_nextDeadline);
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
    // Empty until a frame has been captured, so a run without capture reports failure.
    if (_lastFrame.empty()) return false;
    return stbi_write_png(path.c_str(), _lastFrameWidth, _lastFrameHeight, 3, _lastFrame.data(), _lastFrameWidth * 3) !=
           0;
}

void SdlPlatform::Shutdown() {
    if (_context) {
        // Deleting GL objects acts on the current context, so this one is made current first.
        SDL_GL_MakeCurrent(_window, _context);
        // GL objects go while their context is still there.
        if (auto* rs = RenderSystem::Current()) rs->SetBackend(nullptr);
        if (_imguiReady) {
            ImGuiContext* previous = ImGui::GetCurrentContext();
            ImGui::SetCurrentContext(UIFont::Context());
            ImGui_ImplOpenGL3_Shutdown();
            ImGui::SetCurrentContext(previous ? previous : UIFont::Context());
            _imguiReady = false;
        }
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_sdlStarted) {
        // Reached only if SDL_Init succeeded, and stops just the subsystems started there.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        _sdlStarted = false;
    }
}

}  // namespace engine
