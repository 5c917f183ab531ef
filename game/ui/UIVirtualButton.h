#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace CodeBase::UI {

// An on-screen button that reports being held: true on pointer down, false on pointer up. A click
// (down and up on the button) raises the click event whose listeners the scene sets.
class UIVirtualButton : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
public:
    // Scene-bindable event types.
    class Event : public engine::Event<> {};
    class BoolEvent : public engine::Event<bool> {};

    // Output
    engine::Event<bool> buttonStateOutputEvent;
    Event buttonClickOutputEvent;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // A disabled button never sees the pointer go up, so a press it holds ends here.
    void OnDisable() override;

    void OutputButtonStateValue(bool buttonState);
    void OutputButtonClickEvent();

    bool IsHeld() const { return _held; }

private:
    bool _held = false;
};

}  // namespace CodeBase::UI
