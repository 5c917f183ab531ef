#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// Classic polling facade over the current InputSystem. With no InputSystem installed every read
// is "nothing pressed": zero vectors, false, no touches.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float GetAxis(const std::string& name);     // eased, see InputSystem::GetAxis
    static float GetAxisRaw(const std::string& name);

    static glm::vec2 mousePosition();  // pixels, origin bottom-left
    static glm::vec2 mouseDelta();     // pixels moved this frame, y up
    static glm::vec2 mouseScrollDelta();
    static bool mousePresent();
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    // Throws std::out_of_range for an index >= touchCount().
    static Touch GetTouch(int index);
    static bool touchSupported();
    static void SetTouchSupported(bool supported);
};

}  // namespace engine
