#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Runtime;

// Keyboard, mouse and touch state for one frame. Platforms, scripts and tests queue raw events at
// any time; EarlyStep (step 1 of the frame) clears last frame's edges, pumps the sources and applies
// the queue in order, so every read inside a frame sees the same state.
//
// A platform does, per SDL event: QueueKeyDown(KeyCodeFromSdlScancode(sc)) / QueueKeyUp,
// QueueMouseMotion(pos, delta) with y flipped to bottom-left, QueueMouseButton, QueueMouseWheel,
// QueueFinger* in pixels (ignore mouse events SDL synthesises from touches, which = SDL_TOUCH_MOUSEID).
// It reads Cursor::lockState / Cursor::visible each frame and applies them.
class InputSystem : public EngineSystem {
public:
    SystemSlot slot() const override { return SystemSlot::Input; }
    InputSystem();
    ~InputSystem() override;

    // The system of the current runtime, or null when none was installed.
    static InputSystem* Current() { return s_current; }
    // Adds an InputSystem to the runtime unless it has one; returns it.
    static InputSystem& Install(Runtime& runtime);

    // --- feeding -------------------------------------------------------------------------------
    void Queue(const InputEvent& e) { _queue.push_back(e); }
    void QueueKeyDown(KeyCode key);
    void QueueKeyUp(KeyCode key);
    void QueueMouseMotion(glm::vec2 position, glm::vec2 delta);
    void QueueMouseMoveTo(glm::vec2 position);
    void QueueMouseDelta(glm::vec2 delta);
    void QueueMouseButton(int button, bool down);
    void QueueMouseWheel(glm::vec2 scroll);
    void QueueFingerDown(int fingerId, glm::vec2 position);
    void QueueFingerMove(int fingerId, glm::vec2 position);
    void QueueFingerUp(int fingerId, glm::vec2 position);
    void QueueFingerCancel(int fingerId);
    void QueueFocusLost();
    void AddSource(std::unique_ptr<InputSource> source);

    // --- frame ---------------------------------------------------------------------------------
    void EarlyStep() override;
    // Clears went-down / went-up edges, deltas and finished touches; EarlyStep calls it first.
    void BeginFrame();
    // Applies everything queued so far (EarlyStep calls it after the sources).
    void ApplyQueued();
    // Raised at the end of every EarlyStep, once the frame's state is final (UI pointer dispatch).
    Event<> frameApplied;

    // --- state ---------------------------------------------------------------------------------
    bool GetKey(KeyCode key) const { return _keys[Index(key)].held; }
    bool GetKeyDown(KeyCode key) const { return _keys[Index(key)].down; }
    bool GetKeyUp(KeyCode key) const { return _keys[Index(key)].up; }
    // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows). GetAxis eases
    // toward the raw value at 3 units/s (snapping through 0 when the direction reverses), like a
    // classic joystick axis; GetAxisRaw is -1, 0 or 1. Unknown names read 0.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;

    glm::vec2 mousePosition() const { return _mousePosition; }
    glm::vec2 mouseDelta() const { return _mouseDelta; }
    glm::vec2 mouseScrollDelta() const { return _scroll; }
    bool GetMouseButton(int b) const { return ValidButton(b) && _buttons[b].held; }
    bool GetMouseButtonDown(int b) const { return ValidButton(b) && _buttons[b].down; }
    bool GetMouseButtonUp(int b) const { return ValidButton(b) && _buttons[b].up; }

    // Touches of this frame in the order the fingers went down; an ended touch is reported for
    // the frame of its release and dropped in the next.
    const std::vector<Touch>& touches() const { return _touches; }
    bool touchSupported() const { return _touchSupported; }
    void SetTouchSupported(bool supported) { _touchSupported = supported; }
    bool mousePresent() const { return _mousePresent; }
    void SetMousePresent(bool present) { _mousePresent = present; }

    // The events applied this frame, in order (pointer dispatch needs down/up order).
    const std::vector<InputEvent>& frameEvents() const { return _frameEvents; }
    int frame() const { return _frame; }

private:
    struct Edge {
        bool held = false, down = false, up = false;
    };
    // Out-of-range codes read slot 0 (KeyCode::None), which is never pressed.
    static int Index(KeyCode k) {
        const int i = static_cast<int>(k);
        return i < 0 || i >= static_cast<int>(KeyCode::Count) ? 0 : i;
    }
    static bool ValidButton(int b) { return b >= 0 && b < 3; }
    void Apply(const InputEvent& e);
    void Press(Edge& e);
    void Release(Edge& e);
    Touch* FindTouch(int fingerId);
    void UpdateAxes(float dt);
    void RaiseFingerEvents();

    static inline InputSystem* s_current = nullptr;

    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _frameEvents;
    std::vector<std::unique_ptr<InputSource>> _sources;
    std::array<Edge, static_cast<int>(KeyCode::Count)> _keys{};
    std::array<Edge, 3> _buttons{};
    glm::vec2 _mousePosition{0.0f};
    glm::vec2 _mouseDelta{0.0f};
    glm::vec2 _scroll{0.0f};
    std::vector<Touch> _touches;
    std::vector<int> _endedFingers;  // fingers whose up arrived while their touch began this frame
    float _horizontal = 0.0f, _vertical = 0.0f;
    bool _touchSupported = false;
    bool _mousePresent = true;
    int _frame = -1;
    double _time = 0.0;
};

}  // namespace engine
