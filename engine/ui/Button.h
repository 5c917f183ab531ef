#pragma once
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/core/Component.h"

namespace engine {

class Graphic;

// Calls its click listeners, in the order they were added, on a click while interactable (its own
// flag and every enclosing CanvasGroup's). The target graphic is drawn at half alpha while not.
class Button : public Component, public IPointerClickHandler {
public:
    Event<> onClick;
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // optional; defaults to a Graphic on the same object

    bool IsInteractable() const;
    // What a click does; public so tests and keyboard shortcuts can press it.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
