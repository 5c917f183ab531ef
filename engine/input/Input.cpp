/*
 * Answers static input reads by asking whichever InputSystem is current at the moment of the call.
 * Nothing is cached here, so installing or removing a system shows in the very next read.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {
InputSystem* Sys() { return InputSystem::Current(); }
}  // namespace

bool Input::GetKey(KeyCode key) { return Sys() && Sys()->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return Sys() && Sys()->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Sys() && Sys()->GetKeyUp(key); }
float Input::GetAxis(const std::string& name) { return Sys() ? Sys()->GetAxis(name) : 0.0f; }
float Input::GetAxisRaw(const std::string& name) { return Sys() ? Sys()->GetAxisRaw(name) : 0.0f; }

glm::vec2 Input::mousePosition() { return Sys() ? Sys()->mousePosition() : glm::vec2(0.0f); }
glm::vec2 Input::mouseDelta() { return Sys() ? Sys()->mouseDelta() : glm::vec2(0.0f); }
glm::vec2 Input::mouseScrollDelta() { return Sys() ? Sys()->mouseScrollDelta() : glm::vec2(0.0f); }
bool Input::mousePresent() { return Sys() && Sys()->mousePresent(); }
bool Input::GetMouseButton(int button) { return Sys() && Sys()->GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Sys() && Sys()->GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Sys() && Sys()->GetMouseButtonUp(button); }

int Input::touchCount() { return Sys() ? static_cast<int>(Sys()->touches().size()) : 0; }

Touch Input::GetTouch(int index) {
    // With no system touchCount() is 0, so any index throws and the Sys() call below is not
    // reached without one. With two touches, 0 and 1 pass while 2 and -1 throw.
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " but touchCount is " +
                                std::to_string(touchCount()));
    return Sys()->touches()[static_cast<std::size_t>(index)];
}

bool Input::touchSupported() { return Sys() && Sys()->touchSupported(); }
void Input::SetTouchSupported(bool supported) {
    // With no system the setting is dropped, not kept for a system installed later.
    if (Sys()) Sys()->SetTouchSupported(supported);
}

}  // namespace engine
