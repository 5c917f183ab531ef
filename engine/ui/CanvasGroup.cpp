/*
 * Answers each question by walking from the object up through its parents at call time; nothing is
 * cached, and disabled groups are skipped.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

float CanvasGroup::AlphaOf(const GameObject* obj) {
    float a = 1.0f;
    // Groups of 0.5 and 0.8 on the path give 0.4; an alpha of 3 counts as 1.
    for (; obj; obj = obj->parentObject())
        for (auto* g : obj->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= std::clamp(g->alpha, 0.0f, 1.0f);
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject* obj) {
    for (; obj; obj = obj->parentObject())
        for (auto* g : obj->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* obj) {
    for (; obj; obj = obj->parentObject())
        for (auto* g : obj->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
