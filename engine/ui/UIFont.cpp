#include "engine/ui/UIFont.h"

#include <cfloat>
#include <filesystem>

#include <imgui.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FontState {
    ImGuiContext* context = nullptr;
    ImFont* font = nullptr;
    bool dejavu = false;
};

// Made once and kept for the life of the process: the GL back end of a window may still hold
// the context's font texture at exit.
FontState& State() {
    static FontState s = [] {
        FontState st;
        ImGuiContext* previous = ImGui::GetCurrentContext();
        st.context = ImGui::CreateContext();
        ImGui::SetCurrentContext(st.context);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        // Lets draw lists grow past 64k vertices (hundreds of world-space health bars).
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        if (std::filesystem::exists(UIFont::kFontPath)) {
            ImFontConfig cfg;
            cfg.OversampleH = 2;
            cfg.OversampleV = 2;
            st.font = io.Fonts->AddFontFromFileTTF(UIFont::kFontPath, UIFont::kAtlasPixelSize, &cfg);
            st.dejavu = st.font != nullptr;
        }
        if (!st.font) {
            Log::Warning(std::string("UI: font ") + UIFont::kFontPath + " not found; using the built-in font");
            ImFontConfig cfg;
            cfg.SizePixels = UIFont::kAtlasPixelSize;
            st.font = io.Fonts->AddFontDefault(&cfg);
        }
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas on the CPU
        ImGui::SetCurrentContext(previous ? previous : st.context);
        return st;
    }();
    return s;
}

}  // namespace

ImGuiContext* UIFont::Context() { return State().context; }
ImFont* UIFont::Font() { return State().font; }
bool UIFont::usingDejaVu() { return State().dejavu; }

glm::vec2 UIFont::Measure(std::string_view text, float pixelSize, float wrapWidth) {
    if (text.empty()) return glm::vec2(0.0f);
    const ImVec2 s = Font()->CalcTextSizeA(pixelSize, FLT_MAX, wrapWidth > 0.0f ? wrapWidth : 0.0f, text.data(),
                                           text.data() + text.size());
    return glm::vec2(s.x, s.y);
}

}  // namespace engine
