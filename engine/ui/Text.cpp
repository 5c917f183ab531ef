/*
 * Measures and draws a label through ImGui's font. Draw() turns the element's corners into an
 * upright box in ImGui pixels, places the text block vertically, then emits it in one call when it
 * is left-aligned or wrapped, and line by line otherwise. PreferredSize() measures in canvas
 * units, while Draw() scales the font by pixelsPerUnit.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIFont.h"

namespace engine {
namespace {

ImU32 ToColor(const glm::vec4& c, float alpha) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alpha));
}

// Both helpers rely on TextAnchor listing three columns per row: MiddleRight is 5, giving column 2
// and row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

glm::vec2 Text::PreferredSize() const {
    float wrapWidth = 0.0f;
    if (wrap)
        if (const RectTransform* rt = rectTransform()) wrapWidth = rt->rect().size.x;
    return UIFont::Measure(text, fontSize, wrapWidth);
}

void Text::Draw(const UIDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !ctx.list || text.empty()) return;
    const ImU32 col = ToColor(color, ctx.alpha);
    if ((col >> IM_COL32_A_SHIFT & 0xFF) == 0) return;
    ImFont* font = UIFont::Font();

    // Text stays upright: lay it out in the element's bounds on screen.
    glm::vec2 corners[4];
    rt->GetCanvasCorners(corners);
    glm::vec2 lo(FLT_MAX), hi(-FLT_MAX);
    // The mapping may flip or rotate the corners, so the bounds come from all four instead of from
    // a fixed pair.
    for (auto& c : corners) {
        const glm::vec2 s = ctx.toScreen(c);
        lo = glm::min(lo, s), hi = glm::max(hi, s);
    }
    const float pixelSize = fontSize * ctx.pixelsPerUnit;
    if (pixelSize < 1.0f) return;
    const float boxW = hi.x - lo.x, boxH = hi.y - lo.y;
    // Zero means no wrapping to ImGui, so a collapsed box is kept at one pixel to stay in wrapping
    // mode.
    const float wrapWidth = wrap ? std::max(boxW, 1.0f) : 0.0f;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const ImVec2 total = font->CalcTextSizeA(pixelSize, FLT_MAX, wrapWidth, begin, end);
    float y = lo.y;
    if (Row(alignment) == 1) y += (boxH - total.y) * 0.5f;
    else if (Row(alignment) == 2) y += boxH - total.y;

    if (Column(alignment) == 0 || wrap) {
        float x = lo.x;
        if (wrap && Column(alignment) != 0) {
            // Wrapped blocks align as a whole, lines stay left-aligned within the block.
            x += (boxW - total.x) * (Column(alignment) == 1 ? 0.5f : 1.0f);
        }
        ctx.list->AddText(font, pixelSize, ImVec2(std::round(x), std::round(y)), col, begin, end, wrapWidth);
        return;
    }
    // Unwrapped centred / right text aligns line by line.
    const char* line = begin;
    // The <= lets an empty last line through; the break below stops the loop before line can pass
    // end.
    while (line <= end) {
        const char* lineEnd = std::find(line, end, '\n');
        const ImVec2 s = font->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, line, lineEnd);
        const float x = lo.x + (boxW - s.x) * (Column(alignment) == 1 ? 0.5f : 1.0f);
        if (lineEnd > line) ctx.list->AddText(font, pixelSize, ImVec2(std::round(x), std::round(y)), col, line, lineEnd);
        // Empty lines draw nothing but still advance, matching the line height CalcTextSizeA used
        // for total.
        y += pixelSize;
        if (lineEnd == end) break;
        line = lineEnd + 1;
    }
}

}  // namespace engine
