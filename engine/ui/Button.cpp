/*
 * Sends pointer clicks and direct presses through one gate: active, enabled and interactable, all
 * checked before the listeners run.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableOf(gameObject()); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

}  // namespace engine
