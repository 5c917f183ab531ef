/*
 * Draws a flat-coloured shape into an ImGui draw list. Draw leaves early when nothing would be
 * visible, shrinks the rectangle for a partial linear fill, then emits either one rectangle or
 * quad, or a triangle fan for ellipses and radial fills. Fills are worked out in local space and
 * the points are mapped to canvas and screen afterwards, so a rotated image fills along its own
 * axes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <imgui.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {
namespace {

ImU32 ToColor(const glm::vec4& c, float alpha) {
    // 0.5 gives 127.5, rounded to 128; clamping first keeps an out-of-range value from spilling
    // into neighbouring channels of the packed colour.
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alpha));
}

ImVec2 Im(glm::vec2 p) { return ImVec2(p.x, p.y); }

// Point where the ray from the centre at `angle` leaves the rectangle or ellipse (local space).
glm::vec2 Boundary(const UIRect& r, float angle, bool ellipse) {
    const glm::vec2 c = r.center(), half = r.size * 0.5f;
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    if (ellipse) return c + d * half;
    // The nearer edge wins: for a 100 by 50 rectangle at angle 0, t is 50 and the point lies on
    // the right edge. Near-zero components are skipped to avoid dividing by them.
    float t = 1e30f;
    if (std::abs(d.x) > 1e-6f) t = std::min(t, half.x / std::abs(d.x));
    if (std::abs(d.y) > 1e-6f) t = std::min(t, half.y / std::abs(d.y));
    return c + d * t;
}

}  // namespace

void Image::Draw(const UIDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !ctx.list) return;
    const ImU32 col = ToColor(color, ctx.alpha);
    // Tests the rounded alpha, so values too faint to reach 1 of 255 are skipped as well.
    if ((col >> IM_COL32_A_SHIFT & 0xFF) == 0) return;
    UIRect r = rt->rect();
    const glm::mat3 m = rt->LocalToCanvas();
    auto screen = [&](glm::vec2 local) { return Im(ctx.toScreen(glm::vec2(m * glm::vec3(local, 1.0f)))); };
    const float fill = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0.0f) return;

    const bool radial = type == Type::Filled && fillMethod == FillMethod::Radial360 && fill < 1.0f;
    if (type == Type::Filled && !radial && fill < 1.0f) {
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.size.x * fill;
            // A width of 200 at fill 0.25 becomes 50; origin 1 moves the left edge by 150, so the
            // right edge stays put.
            if (fillOrigin == 1) r.min.x += r.size.x - w;
            r.size.x = w;
        } else if (fillMethod == FillMethod::Vertical) {
            const float h = r.size.y * fill;
            if (fillOrigin == 1) r.min.y += r.size.y - h;
            r.size.y = h;
        }
    }
    const bool ellipse = shape == Shape::Ellipse;
    if (!radial && !ellipse) {
        const ImVec2 a = screen(r.min), b = screen({r.min.x, r.max().y}), c = screen(r.max()), d = screen({r.max().x, r.min.y});
        if (a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y) {
            // Upright: exact pixel edges, no anti-aliasing fringe.
            ctx.list->AddRectFilled(ImVec2(std::min(a.x, c.x), std::min(a.y, c.y)), ImVec2(std::max(a.x, c.x), std::max(a.y, c.y)), col);
        } else {
            ctx.list->AddQuadFilled(a, b, c, d, col);
        }
        return;
    }
    // Fan of triangles from the centre; clockwise from the fill origin for radial fills.
    const float pi = glm::pi<float>();
    const float startAngles[4] = {-pi / 2, 0.0f, pi / 2, pi};
    const float start = radial ? startAngles[std::clamp(fillOrigin, 0, 3)] : 0.0f;
    const float sweep = 2.0f * pi * (radial ? fill : 1.0f);
    // A full turn gets 64 segments and a quarter 16; a sliver still gets 4.
    const int segments = std::max(4, static_cast<int>(std::ceil(64.0f * sweep / (2.0f * pi))));
    const ImVec2 centre = screen(r.center());
    ImVec2 prev = screen(Boundary(r, start, ellipse));
    for (int i = 1; i <= segments; ++i) {
        // Falling angles run clockwise with y up: from the bottom at -pi/2 the fan heads for the
        // left side at -pi.
        const float a = start - sweep * static_cast<float>(i) / static_cast<float>(segments);
        const ImVec2 next = screen(Boundary(r, a, ellipse));
        ctx.list->AddTriangleFilled(centre, prev, next, col);
        prev = next;
    }
}

}  // namespace engine
