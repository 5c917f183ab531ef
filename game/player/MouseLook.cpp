#include "game/player/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "engine/ui/EventSystem.h"

namespace CodeBase::Player {

namespace {

struct Slot {
    bool inContact = false;
    bool overUI = false;
    glm::vec2 delta{0.0f};
};

// The touch screen has a slot for every finger it tracks; one without a finger is not in contact.
Slot ReadSlot(int index) {
    Slot slot;
    if (index >= engine::Input::touchCount()) return slot;
    const engine::Touch touch = engine::Input::GetTouch(index);
    slot.inContact = touch.inContact();
    slot.delta = touch.deltaPosition;
    const engine::EventSystem* events = engine::EventSystem::current();
    slot.overUI = events && events->IsPointerOverGameObject(touch.fingerId);
    return slot;
}

}  // namespace

void MouseLook::Start() {
    engine::Cursor::lockState = engine::CursorLockMode::Locked;
    engine::Cursor::visible = false;
}

bool MouseLook::ReadLook(glm::vec2& d) const {
    d = engine::Input::mousePresent() ? engine::Input::mouseDelta() : glm::vec2(0.0f);
    if (!engine::Input::touchSupported()) return false;

    const Slot first = ReadSlot(0);
    if (!first.overUI) {
        if (first.inContact) d = first.delta;
    } else {
        // A finger on a button or the stick is not a look; a second finger off the UI is.
        const Slot second = ReadSlot(1);
        if (second.inContact) {
            if (second.overUI) return false;
            d = second.delta;
        }
    }
    return std::isfinite(d.x) && std::isfinite(d.y);
}

void MouseLook::Update() {
    if (engine::InputGate::Held()) return;
    glm::vec2 d;
    if (!ReadLook(d)) return;
    const float dt = engine::Time::deltaTime;
    // The frame time enters twice: the turn per pixel falls with its square.
    const float perPixel = mouseSensitivity * dt * dt;
    const float pitch = d.y * perPixel;
    const float yaw = d.x * perPixel;
    if (!std::isfinite(pitch) || !std::isfinite(yaw)) return;

    xRotation = std::clamp(xRotation - pitch, kMinPitch, kMaxPitch);
    transform()->SetLocalEulerAngles({xRotation, 0.0f, 0.0f});
    if (engine::GameObject* body = playerBody.get())
        body->transform()->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), yaw, engine::Space::Self);
}

}  // namespace CodeBase::Player
