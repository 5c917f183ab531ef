#pragma once
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class Graphic;
class InputSystem;

// Routes the mouse and every finger to the UI: hit test of the topmost raycast target over all
// screen-space canvases, then down / up / click / drag to the handlers. Owned by the UISystem,
// which runs it right after the InputSystem applied a frame's events.
class EventSystem {
public:
    static EventSystem* current() { return s_current; }

    EventSystem();
    ~EventSystem();

    // Whether the pointer (-1: the mouse, else a finger id) is over a raycast target. A finger
    // that is not touching answers false.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseId) const;
    // Topmost raycast target at a screen point (origin bottom-left), or null.
    static Graphic* Raycast(glm::vec2 screenPoint);
    // The object a pointer currently presses, or null.
    GameObject* PressedObject(int pointerId) const;

    // Handles the events the InputSystem applied this frame.
    void Process(const InputSystem& input);
    // Lower-level entry points (tests, and Process itself).
    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    // `allowClick` false for a cancelled touch or a lost focus: the up is sent, the click not.
    void PointerUp(int pointerId, glm::vec2 position, bool allowClick = true);

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> press;  // the object that took the down (the up goes there)
        Ref<GameObject> drag;
        Ref<GameObject> over;
    };
    void Fill(Pointer& p) const;

    static inline EventSystem* s_current = nullptr;
    std::map<int, Pointer> _pointers;
};

}  // namespace engine
