/*
 * Stacks the active children by overwriting their anchors and positions, with y tracking the
 * distance used from the top.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::ApplyLayout() const {
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    const UIRect r = self->rect();
    const float width = r.size.x - paddingLeft - paddingRight;
    float y = paddingTop;
    for (auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // Anchored at the parent's top-left corner, so the size is sizeDelta.
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f, 1.0f);
        if (childControlWidth) rt->sizeDelta.x = width;
        const glm::vec2 size = rt->sizeDelta;
        // Offsets are negative because y points up. With paddingTop 10, height 40 and pivot 0.5
        // the result is -30; with spacing 5 the next child starts at 55.
        rt->anchoredPosition = glm::vec2(paddingLeft + rt->pivot.x * size.x, -(y + (1.0f - rt->pivot.y) * size.y));
        y += size.y + spacing;
    }
}

}  // namespace engine
