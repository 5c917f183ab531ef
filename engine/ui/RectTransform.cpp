/*
 * Computes sizes and matrices on demand from the anchor fields; nothing is cached, so a change to
 * an ancestor shows in the next query. Sizes resolve upwards: rect() asks ParentRect(), which
 * calls rect() on the nearest ancestor RectTransform, until a root canvas or the screen ends the
 * chain. Placement climbs the same chain, LocalToCanvas() multiplying in one LocalToParent() per
 * level. SetPosition() and ContainsCanvasPoint() go the other way, through the inverse matrix.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::mat3 RotateScale(float degrees, glm::vec2 s) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), sn = std::sin(r);
    glm::mat3 m(1.0f);
    // glm indexes columns, so these are the images of the local x and y axes, scaled first and
    // then rotated. With 90 degrees and s = (2, 1), m[0] is (0, 2): local x points up at double
    // length.
    m[0] = glm::vec3(c * s.x, sn * s.x, 0.0f);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0.0f);
    return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

Canvas* RootCanvasOn(const RectTransform* rt) {
    auto* c = rt->GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (auto* r = g->GetComponent<RectTransform>()) return r;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the top and overwrites the result, so the outermost canvas wins over
    // nested ones.
    for (const GameObject* g = gameObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

UIRect RectTransform::ParentRect() const {
    if (const RectTransform* p = parentRect()) return p->rect();
    return UIRect{glm::vec2(0.0f), UISystem::screenSize()};  // loose element: the screen
}

UIRect RectTransform::rect() const {
    glm::vec2 size;
    if (Canvas* c = RootCanvasOn(this); c && c->renderMode == RenderMode::ScreenSpaceOverlay) {
        size = UISystem::screenSize();
    } else if (RootCanvasOn(this)) {
        size = sizeDelta;
    } else {
        // With anchors 0..1 in a parent 800 wide, a sizeDelta of -20 gives 780; with equal anchors
        // the box is empty and sizeDelta is the size itself.
        size = (anchorMax - anchorMin) * ParentRect().size + sizeDelta;
    }
    return UIRect{-pivot * size, size};
}

glm::mat3 RectTransform::LocalToParent() const {
    if (Canvas* c = RootCanvasOn(this)) {
        // Cancels the -pivot * size offset of rect(), so the canvas's bottom-left corner lands on
        // pixel (0, 0) whatever its pivot.
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) return Translate(pivot * UISystem::screenSize());
        return glm::mat3(1.0f);  // a world canvas's own plane
    }
    const UIRect p = ParentRect();
    const glm::vec2 boxMin = p.min + anchorMin * p.size;
    const glm::vec2 boxSize = (anchorMax - anchorMin) * p.size;
    const glm::vec2 pivotPos = boxMin + boxSize * pivot + anchoredPosition;
    return Translate(pivotPos) * RotateScale(rotationZ, localScale);
}

glm::mat3 RectTransform::LocalToCanvas() const {
    if (RootCanvasOn(this)) return LocalToParent();
    if (const RectTransform* p = parentRect()) return p->LocalToCanvas() * LocalToParent();
    return LocalToParent();
}

glm::vec2 RectTransform::position() const { return Apply(LocalToCanvas(), glm::vec2(0.0f)); }

void RectTransform::SetPosition(glm::vec2 canvasPoint) {
    if (RootCanvasOn(this)) return;  // a root canvas is placed by its mode
    const RectTransform* p = parentRect();
    const glm::mat3 parentToCanvas = p ? p->LocalToCanvas() : glm::mat3(1.0f);
    const glm::vec2 inParent = Apply(glm::inverse(parentToCanvas), canvasPoint);
    const UIRect pr = ParentRect();
    const glm::vec2 boxMin = pr.min + anchorMin * pr.size;
    const glm::vec2 boxSize = (anchorMax - anchorMin) * pr.size;
    // Solves LocalToParent()'s pivotPos for anchoredPosition, so the two formulas must change
    // together. The element's own rotation and scale play no part because they leave the pivot
    // where it is.
    anchoredPosition = inParent - (boxMin + boxSize * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    const int axis = horizontal ? 0 : 1;
    const float box = (anchorMax[axis] - anchorMin[axis]) * ParentRect().size[axis];
    // Anchors 0..1 in a parent 800 wide and a wanted size of 300 give -500.
    sizeDelta[axis] = size - box;
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    anchoredPosition = glm::vec2(0.0f);
}

void RectTransform::GetCanvasCorners(glm::vec2 out[4]) const {
    const UIRect r = rect();
    const glm::mat3 m = LocalToCanvas();
    out[0] = Apply(m, r.min);
    out[1] = Apply(m, glm::vec2(r.min.x, r.max().y));
    out[2] = Apply(m, r.max());
    out[3] = Apply(m, glm::vec2(r.max().x, r.min.y));
}

UIRect RectTransform::canvasRect() const {
    glm::vec2 c[4];
    GetCanvasCorners(c);
    glm::vec2 lo = c[0], hi = c[0];
    for (auto& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return UIRect{lo, hi - lo};
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 p) const {
    const glm::mat3 m = LocalToCanvas();
    // The determinant is the product of the scale factors along the chain; near zero there is no
    // usable inverse, and the element cannot be hit.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing
    return rect().Contains(Apply(glm::inverse(m), p));
}

}  // namespace engine
