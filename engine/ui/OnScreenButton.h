#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A named on-screen button of the touch controls. It remembers the frame in which a pointer that
// pressed it was released; while the component is disabled it takes no presses and reports no
// release. Query by name through OnScreenButtons.
class OnScreenButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::string buttonName;

    bool isHeld() const { return _held; }
    bool ReleasedThisFrame() const;
    bool PressedThisFrame() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;
    void Awake() override;
    void OnDestroy() override;
    ~OnScreenButton() override;

    // The running runtime's buttons, awoken and not yet destroyed; none without a runtime.
    static const std::vector<OnScreenButton*>& all();

private:
    bool _held = false;
    int _pressedFrame = -1;
    int _releasedFrame = -1;
};

}  // namespace engine
