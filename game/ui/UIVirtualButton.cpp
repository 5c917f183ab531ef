/*
 * Turns pointer callbacks into two output events, a held state and a click. The held flag is
 * updated before the state event goes out, so a listener that asks IsHeld gets the new value.
 */
#include "game/ui/UIVirtualButton.h"

namespace CodeBase::UI {

void UIVirtualButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    _held = true;
    OutputButtonStateValue(true);
}

void UIVirtualButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    _held = false;
    OutputButtonStateValue(false);
}

void UIVirtualButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    OutputButtonClickEvent();
}

// Without the check, disabling an idle button would send a release that had no press.
void UIVirtualButton::OnDisable() {
    if (!_held) return;
    _held = false;
    OutputButtonStateValue(false);
}

void UIVirtualButton::OutputButtonStateValue(bool buttonState) {
    buttonStateOutputEvent.Raise(buttonState);
}

void UIVirtualButton::OutputButtonClickEvent() {
    buttonClickOutputEvent.Raise();
}

}  // namespace CodeBase::UI
