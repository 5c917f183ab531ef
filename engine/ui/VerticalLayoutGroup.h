#pragma once
#include "engine/core/Component.h"

namespace engine {

// Stacks the active children top to bottom (hierarchy order) inside the padding. Each child keeps
// its own height (sizeDelta.y); with childControlWidth it spans the padded width, else it keeps
// its width and is aligned left. Inactive children take no space.
class VerticalLayoutGroup : public Component {
public:
    float paddingLeft = 0.0f, paddingRight = 0.0f, paddingTop = 0.0f, paddingBottom = 0.0f;
    float spacing = 0.0f;
    bool childControlWidth = true;

    // Places the children now; the UI system runs it for every active group before pointers are
    // handled and before drawing.
    void ApplyLayout() const;
};

}  // namespace engine
