#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades and gates a subtree: alphas multiply down the tree; interactable=false makes buttons
// below it ignore presses; blocksRaycasts=false lets pointers pass through its graphics.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of the enabled groups on `obj` and its ancestors (clamped to 0..1).
    static float AlphaOf(const GameObject* obj);
    static bool InteractableOf(const GameObject* obj);
    static bool BlocksRaycastsOf(const GameObject* obj);
};

}  // namespace engine
