#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// A flat-coloured rectangle (or ellipse), optionally filled only partly.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class Shape { Rectangle, Ellipse };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right,
    // 2 top, 3 left (clockwise from there).
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    Shape shape = Shape::Rectangle;

    void Draw(const UIDrawContext& ctx) const override;
};

}  // namespace engine
