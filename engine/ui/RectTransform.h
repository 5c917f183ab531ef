#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas;

// Axis-aligned rectangle in a space: min corner and size.
struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

// Layout of a UI element, and the only one: the object's engine Transform is not used by the UI.
// One canvas unit is one pixel, origin bottom-left, y up. The parent space is the nearest ancestor
// RectTransform's rectangle (for a screen-space canvas: the whole screen).
//   anchor box = parent rect spanned by anchorMin..anchorMax
//   size       = anchor box size + sizeDelta
//   pivot point (in parent space) = anchor box min + anchor box size * pivot + anchoredPosition
// The element's local space has its pivot at the origin; rotation (degrees, counter-clockwise on
// screen) and scale apply about the pivot.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    float rotationZ = 0.0f;
    glm::vec2 localScale{1.0f};

    // Convenience setters matching the usual editor fields.
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min, anchorMax = max; }
    // Stretch to fill the parent (anchors 0..1, no offsets).
    void Stretch();

    // The rectangle in local space (relative to the pivot).
    UIRect rect() const;
    // Local -> canvas space (for a screen-space canvas: screen pixels, origin bottom-left).
    glm::mat3 LocalToCanvas() const;
    // Pivot point in canvas space (screen pixels for a screen-space canvas); setting it moves
    // anchoredPosition so the pivot lands there.
    glm::vec2 position() const;
    void SetPosition(glm::vec2 canvasPoint);
    // The four corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    void GetCanvasCorners(glm::vec2 out[4]) const;
    // Axis-aligned bounds of the corners in canvas space.
    UIRect canvasRect() const;
    // Whether a canvas-space point lies inside the (possibly rotated) rectangle.
    bool ContainsCanvasPoint(glm::vec2 p) const;

    RectTransform* parentRect() const;
    Canvas* canvas() const;  // the root canvas this element belongs to, or null

private:
    UIRect ParentRect() const;
    glm::mat3 LocalToParent() const;
};

}  // namespace engine
