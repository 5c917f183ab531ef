#pragma once
#include <string_view>

#include <glm/vec2.hpp>

struct ImFont;
struct ImGuiContext;

namespace engine {

// The UI's Dear ImGui context and its font atlas (DejaVu Sans, falling back to ImGui's own font
// with a warning when the file is missing). Made on first use, once per process; building the
// atlas needs no GL, so text measures the same headless. A windowed platform makes this context
// current before it initialises the ImGui GL back end and renders UISystem::drawData().
class UIFont {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kAtlasPixelSize = 32.0f;

    static ImGuiContext* Context();
    static ImFont* Font();
    // Width and height of `text` at `pixelSize`, wrapped at `wrapWidth` when > 0.
    static glm::vec2 Measure(std::string_view text, float pixelSize, float wrapWidth = 0.0f);
    static bool usingDejaVu();
};

}  // namespace engine
