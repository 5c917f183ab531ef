/*
 * Turns a queue of raw input events into key, button, mouse, touch and axis state that stays fixed
 * while a frame is read. Events gather in _queue, and EarlyStep clears the last frame's edges,
 * lets the sources add theirs, then applies the queue in order. Applied events are also kept in
 * _frameEvents, with positions and types filled in, for consumers that need their order. Axes,
 * actions and finger callbacks run after that because they read the finished state.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/FingerTracking.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputGate.h"

namespace engine {
namespace {

constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;

float MoveTowards(float value, float target, float step) {
    // Landing on the target when it is within one step keeps the value from overshooting and
    // swinging around it.
    if (std::abs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

float Ease(float value, float target, float dt) {
    if (target != 0.0f) {
        // Reversing direction snaps through zero, so a quick A->D change does not drag.
        if (value != 0.0f && (value > 0.0f) != (target > 0.0f)) value = 0.0f;
        return MoveTowards(value, target, kAxisSensitivity * dt);
    }
    return MoveTowards(value, 0.0f, kAxisGravity * dt);
}

}  // namespace

// The newest system becomes the current one and resets the cursor and finger tracking, so settings
// changed before construction do not carry over.
InputSystem::InputSystem() {
    s_current = this;
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
    FingerTracking::Disable();
}

InputSystem::~InputSystem() {
    // A newer system may already have taken over s_current; destroying an older one must not clear
    // it.
    if (s_current == this) s_current = nullptr;
}

InputSystem& InputSystem::Install(Runtime& runtime) {
    if (auto* existing = runtime.GetSystem<InputSystem>()) return *existing;
    return *runtime.AddSystem(std::make_unique<InputSystem>());
}

void InputSystem::QueueKeyDown(KeyCode key) { Queue({.type = InputEvent::Type::KeyDown, .key = key}); }
void InputSystem::QueueKeyUp(KeyCode key) { Queue({.type = InputEvent::Type::KeyUp, .key = key}); }
void InputSystem::QueueMouseMotion(glm::vec2 position, glm::vec2 delta) {
    Queue({.type = InputEvent::Type::MouseMotion, .position = position, .delta = delta});
}
void InputSystem::QueueMouseMoveTo(glm::vec2 position) {
    Queue({.type = InputEvent::Type::MouseMoveTo, .position = position});
}
void InputSystem::QueueMouseDelta(glm::vec2 delta) { Queue({.type = InputEvent::Type::MouseDelta, .delta = delta}); }
void InputSystem::QueueMouseButton(int button, bool down) {
    Queue({.type = down ? InputEvent::Type::MouseButtonDown : InputEvent::Type::MouseButtonUp, .button = button});
}
void InputSystem::QueueMouseWheel(glm::vec2 scroll) { Queue({.type = InputEvent::Type::MouseWheel, .delta = scroll}); }
void InputSystem::QueueFingerDown(int fingerId, glm::vec2 position) {
    Queue({.type = InputEvent::Type::FingerDown, .fingerId = fingerId, .position = position});
}
void InputSystem::QueueFingerMove(int fingerId, glm::vec2 position) {
    Queue({.type = InputEvent::Type::FingerMove, .fingerId = fingerId, .position = position});
}
void InputSystem::QueueFingerUp(int fingerId, glm::vec2 position) {
    Queue({.type = InputEvent::Type::FingerUp, .fingerId = fingerId, .position = position});
}
void InputSystem::QueueFingerCancel(int fingerId) {
    Queue({.type = InputEvent::Type::FingerCancel, .fingerId = fingerId});
}
void InputSystem::QueueFocusLost() { Queue({.type = InputEvent::Type::FocusLost}); }

void InputSystem::AddSource(std::unique_ptr<InputSource> source) { _sources.push_back(std::move(source)); }

void InputSystem::EarlyStep() {
    // _frame starts at -1 and _time advances after the pump, so sources see frame 0 at time 0 on
    // the first step.
    ++_frame;
    // Before anything of this frame can dismiss a screen (a key's action, a click's button).
    InputGate::BeginFrame();
    BeginFrame();
    for (auto& s : _sources) s->Pump(*this, _frame, _time);
    // Events the sources just queued count in this same frame. The axes and actions below read
    // held keys, so they must follow this call.
    ApplyQueued();
    UpdateAxes(Time::unscaledDeltaTime);
    _time += Time::unscaledDeltaTime;
    InputAction::UpdateAll();
    RaiseFingerEvents();
    frameApplied.Raise();
}

void InputSystem::RaiseFingerEvents() {
    if (!FingerTracking::enabled()) return;
    using T = InputEvent::Type;
    // The copy keeps the loop valid if a handler changes _frameEvents. Input a handler queues
    // waits in _queue for the next ApplyQueued.
    const std::vector<InputEvent> events = _frameEvents;  // handlers may queue more input
    for (const InputEvent& e : events) {
        if (e.type != T::FingerDown && e.type != T::FingerMove && e.type != T::FingerUp && e.type != T::FingerCancel) continue;
        Finger f;
        f.fingerId = e.fingerId;
        f.screenPosition = e.position;
        // The touch is looked up after the whole queue was applied. For a down at x 10 and a move
        // to x 30 in one frame, the down callback gets screenPosition x 10 but a currentTouch
        // already at 30.
        for (const Touch& t : _touches)
            if (t.fingerId == e.fingerId) f.currentTouch = t;
        if (e.type == T::FingerDown) FingerTracking::onFingerDown.Raise(f);
        else if (e.type == T::FingerMove) FingerTracking::onFingerMove.Raise(f);
        else FingerTracking::onFingerUp.Raise(f);
    }
}

void InputSystem::BeginFrame() {
    for (auto& k : _keys) k.down = k.up = false;
    for (auto& b : _buttons) b.down = b.up = false;
    _mouseDelta = glm::vec2(0.0f);
    _scroll = glm::vec2(0.0f);
    _frameEvents.clear();
    // Finished touches are dropped before any are marked Ended below; the other order would remove
    // those before anyone could poll them.
    std::erase_if(_touches, [](const Touch& t) { return !t.inContact(); });
    for (auto& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    // A finger that went down and up within one frame showed Began then; it ends now.
    for (int id : _endedFingers)
        if (Touch* t = FindTouch(id)) t->phase = TouchPhase::Ended;
    _endedFingers.clear();
}

void InputSystem::ApplyQueued() {
    // Applying may not queue more (sources run before), but stay safe if a handler does.
    std::vector<InputEvent> queue;
    // Swapping leaves _queue empty, so each event is applied once and anything queued meanwhile
    // goes to the next batch.
    queue.swap(_queue);
    for (const auto& e : queue) Apply(e);
}

// Sets the down edge on the change from released to held. A press and release within one frame
// leave held false but both down and up true, so polling for edges still notices a quick tap.
void InputSystem::Press(Edge& e) {
    if (e.held) return;  // auto-repeat
    e.held = true;
    e.down = true;
}

void InputSystem::Release(Edge& e) {
    if (!e.held) return;
    e.held = false;
    e.up = true;
}

Touch* InputSystem::FindTouch(int fingerId) {
    for (auto& t : _touches)
        if (t.fingerId == fingerId && t.inContact()) return &t;
    return nullptr;
}

void InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    // This copy is what gets recorded, completed with values the raw event lacks.
    InputEvent applied = e;
    switch (e.type) {
        case T::KeyDown:
            if (e.key == KeyCode::None || e.key == KeyCode::Count) return;
            Press(_keys[Index(e.key)]);
            break;
        case T::KeyUp:
            if (e.key == KeyCode::None || e.key == KeyCode::Count) return;
            Release(_keys[Index(e.key)]);
            break;
        case T::MouseMotion:
            _mouseDelta += e.delta;
            _mousePosition = e.position;
            break;
        case T::MouseMoveTo:
            // The delta is taken before _mousePosition is overwritten. Moves from 100 to 110 to
            // 125 add 10 and 15, so the frame's delta is 25.
            applied.delta = e.position - _mousePosition;
            _mouseDelta += applied.delta;
            _mousePosition = e.position;
            break;
        case T::MouseDelta:
            _mouseDelta += e.delta;
            _mousePosition += e.delta;
            applied.position = _mousePosition;
            break;
        case T::MouseButtonDown:
            if (!ValidButton(e.button)) return;
            Press(_buttons[e.button]);
            // Stamps the pointer position at this point in the queue, so a click followed by a
            // move in the same frame is still recorded where it happened.
            applied.position = _mousePosition;
            break;
        case T::MouseButtonUp:
            if (!ValidButton(e.button)) return;
            Release(_buttons[e.button]);
            applied.position = _mousePosition;
            break;
        case T::MouseWheel:
            _scroll += e.delta;
            break;
        case T::FingerDown:
            if (Touch* t = FindTouch(e.fingerId)) {
                // A second down for a finger in contact is a move.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                // Recorded as a move, so finger callbacks do not report a second down without an
                // up between.
                applied.type = T::FingerMove;
            } else {
                // A touch with this id that already ended this frame is replaced, which keeps one
                // entry per finger id.
                std::erase_if(_touches, [&](const Touch& x) { return x.fingerId == e.fingerId; });
                Touch touch;
                touch.fingerId = e.fingerId;
                touch.phase = TouchPhase::Began;
                touch.position = e.position;
                _touches.push_back(touch);
            }
            break;
        case T::FingerMove: {
            Touch* t = FindTouch(e.fingerId);
            if (!t) return;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // Began outlasts moves in the same frame, so pollers do not miss the start of a touch.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            break;
        }
        case T::FingerUp:
        case T::FingerCancel: {
            Touch* t = FindTouch(e.fingerId);
            if (!t) return;
            if (e.type == T::FingerUp) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            } else {
                // A cancel carries no position of its own, so the last known one is recorded.
                applied.position = t->position;
            }
            if (t->phase == TouchPhase::Began) {
                // Ending it now would hide Began from pollers. Down and up in frame 10 read as
                // Began in 10 and Ended in 11, and the touch is gone in 12.
                _endedFingers.push_back(t->fingerId);
            } else {
                t->phase = e.type == T::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            break;
        }
        case T::FocusLost:
            // Release skips whatever is not held, so the up edge appears just for keys and buttons
            // that were down.
            for (auto& k : _keys) Release(k);
            for (auto& b : _buttons) Release(b);
            for (auto& t : _touches)
                if (t.inContact()) {
                    if (t.phase == TouchPhase::Began) _endedFingers.push_back(t.fingerId);
                    else t.phase = TouchPhase::Canceled;
                }
            break;
    }
    // Reached by events that were accepted: invalid keys or buttons and moves or ups of unknown
    // fingers returned earlier. Repeated key downs are still recorded, though they raise no new
    // edge.
    _frameEvents.push_back(applied);
}

float InputSystem::GetAxisRaw(const std::string& name) const {
    // Either key of a pair counts once, so D with the right arrow is 1, while A with D cancels to
    // 0.
    auto held = [&](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    if (name == "Horizontal")
        return (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) - (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
    if (name == "Vertical")
        return (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) - (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
    return 0.0f;
}

float InputSystem::GetAxis(const std::string& name) const {
    if (name == "Horizontal") return _horizontal;
    if (name == "Vertical") return _vertical;
    return 0.0f;
}

void InputSystem::UpdateAxes(float dt) {
    // Keys pressed this frame already count: with dt 0.02 the first frame of D reads 0.06.
    _horizontal = Ease(_horizontal, GetAxisRaw("Horizontal"), dt);
    _vertical = Ease(_vertical, GetAxisRaw("Vertical"), dt);
}

}  // namespace engine
