/*
 * Answers by name with a linear scan of the listed buttons; several may share a name, and one
 * match is enough for a query.
 */
#include "engine/ui/OnScreenButtons.h"

#include "engine/ui/OnScreenButton.h"

namespace engine {

bool OnScreenButtons::ReleasedThisFrame(const std::string& name) {
    for (OnScreenButton* b : OnScreenButton::all())
        if (b->IsAlive() && b->buttonName == name && b->ReleasedThisFrame()) return true;
    return false;
}

bool OnScreenButtons::PressedThisFrame(const std::string& name) {
    for (OnScreenButton* b : OnScreenButton::all())
        if (b->IsAlive() && b->buttonName == name && b->PressedThisFrame()) return true;
    return false;
}

// isHeld reports the bare flag, so the active state is tested here; the two frame queries test it
// inside the button.
bool OnScreenButtons::IsHeld(const std::string& name) {
    for (OnScreenButton* b : OnScreenButton::all())
        if (b->IsAlive() && b->buttonName == name && b->isActiveAndEnabled() && b->isHeld()) return true;
    return false;
}

bool OnScreenButtons::SetEnabled(const std::string& name, bool enabled) {
    bool any = false;
    // Works on a copy, because an Awake during the loop may append to the shared list and
    // invalidate its iterators.
    const auto buttons = OnScreenButton::all();  // enabling may wake components
    for (OnScreenButton* b : buttons)
        if (b->IsAlive() && b->buttonName == name) {
            b->SetEnabled(enabled);
            any = true;
        }
    return any;
}

}  // namespace engine
