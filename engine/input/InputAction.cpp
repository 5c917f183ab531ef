/*
 * Turns bound controls into one value per action and raises callbacks when that value changes
 * state. Binding paths are parsed once into Control records; each frame UpdateAll calls Update on
 * the enabled actions, which evaluates those records, stores the result in _value and fires events
 * by comparing it with the previous value and phase. ReadValue and IsPressed return that stored
 * value and do not sample the devices again. The list of enabled actions belongs to the running
 * runtime, and each action remembers the serial of the run it was registered in.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/RuntimeRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// The limit is inclusive: a magnitude of exactly 0.5 already counts as pressed.
constexpr float kPressPoint = 0.5f;

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The running runtime's enabled actions, in enable order.
struct EnabledActions {
    std::vector<InputAction*> list;
};
EnabledActions* Enabled() {
    return RuntimeRegistry::TryGet<EnabledActions>();
}

}  // namespace

InputAction::InputAction(std::string name, InputActionType type, InputControlType expectedControlType,
                         bool initialStateCheck, std::string id)
    : _name(std::move(name)),
      _id(std::move(id)),
      _type(type),
      _controlType(expectedControlType),
      _initialStateCheck(initialStateCheck) {}

InputAction::~InputAction() {
    // A serial of 0 means no list holds this action. Otherwise the pointer is erased only if that
    // same run is still current, since a later run has its own list.
    if (_runtime == 0) return;
    if (auto* r = RuntimeRegistry::Current(); r && r->serial() == _runtime) std::erase(Enabled()->list, this);
}

int InputAction::enabledCount() {
    const auto* enabled = Enabled();
    return enabled ? static_cast<int>(enabled->list.size()) : 0;
}

InputAction::Control InputAction::Resolve(const InputBinding& b) {
    using K = Control::Kind;
    Control c;
    if (b.isComposite) {
        c.kind = K::CompositeHead;
        // An unknown composite name is only warned about; axis1D stays false, so it is evaluated
        // as a 2DVector.
        if (b.path == "1DAxis") c.axis1D = true;
        else if (b.path != "2DVector") Log::Warning("Input: unknown composite \"" + b.path + "\" on action \"" + b.action + "\"");
        return c;
    }
    if (b.isPartOfComposite) {
        static const std::pair<const char*, int> kParts[] = {{"up", 0},   {"positive", 0}, {"down", 1},
                                                             {"negative", 1}, {"left", 2}, {"right", 3}};
        // Both naming styles share slots, so "positive" lands where "up" does and "negative" where
        // "down" does. An unknown name leaves part at -1, which Evaluate skips.
        for (auto& [n, p] : kParts)
            if (b.name == n) c.part = p;
        if (c.part < 0) Log::Warning("Input: unknown composite part \"" + b.name + "\"");
    }
    const std::string& path = b.path;
    if (StartsWith(path, "<Keyboard>/")) {
        // The prefix is 11 characters long, so only the key's name is looked up. An unknown key
        // falls through to the warning at the end and keeps Kind::None, which reads as zero.
        KeyCode key = KeyCodeFromName(path.substr(11));
        if (key != KeyCode::None) {
            c.kind = K::Key;
            c.code = static_cast<int>(key);
            return c;
        }
    } else if (StartsWith(path, "<Mouse>/")) {
        std::string rest = path.substr(8);
        if (rest == "leftButton" || rest == "rightButton" || rest == "middleButton") {
            c.kind = K::MouseButton;
            c.code = rest == "leftButton" ? 0 : rest == "rightButton" ? 1 : 2;
            return c;
        }
        // Accepts the whole vector or one axis of it: "delta" leaves component at -1, "delta/y"
        // sets it to 1.
        auto vec = [&](const std::string& base, K kind) {
            if (rest == base) c.kind = kind;
            else if (rest == base + "/x") c.kind = kind, c.component = 0;
            else if (rest == base + "/y") c.kind = kind, c.component = 1;
        };
        vec("delta", K::MouseDelta);
        vec("position", K::MousePosition);
        vec("scroll", K::MouseScroll);
        if (c.kind != K::None) return c;
    }
    Log::Warning("Input: unknown control path \"" + path + "\" on action \"" + b.action + "\"; it reads 0");
    return c;
}

glm::vec2 InputAction::Read(const Control& c) {
    using K = Control::Kind;
    const InputSystem* in = InputSystem::Current();
    if (!in) return glm::vec2(0.0f);
    glm::vec2 v(0.0f);
    switch (c.kind) {
        case K::Key: v.x = in->GetKey(static_cast<KeyCode>(c.code)) ? 1.0f : 0.0f; return v;
        case K::MouseButton: v.x = in->GetMouseButton(c.code) ? 1.0f : 0.0f; return v;
        case K::MouseDelta: v = in->mouseDelta(); break;
        case K::MousePosition: v = in->mousePosition(); break;
        case K::MouseScroll: v = in->mouseScrollDelta(); break;
        default: return v;
    }
    // A single axis always moves into x, because Evaluate clears y for actions that are not
    // Vector2. A scroll of (0, 3) bound as "scroll/y" gives (3, 0).
    if (c.component >= 0) return glm::vec2(v[c.component], 0.0f);
    return v;
}

void InputAction::AddBinding(const InputBinding& binding) {
    // The two vectors must grow together: Evaluate uses one index for a binding and its resolved
    // control.
    _bindings.push_back(binding);
    _controls.push_back(Resolve(binding));
    if (_map) _map->_bindings.push_back(binding);
}

glm::vec2 InputAction::Evaluate() const {
    glm::vec2 best(0.0f);
    float bestMag = 0.0f;
    auto offer = [&](glm::vec2 v) {
        const float m = glm::length(v);
        // The strict comparison lets the earlier binding win a tie.
        if (m > bestMag) best = v, bestMag = m;
    };
    for (std::size_t i = 0; i < _controls.size(); ++i) {
        const Control& c = _controls[i];
        if (c.kind == Control::Kind::CompositeHead) {
            float part[4] = {0, 0, 0, 0};
            std::size_t j = i + 1;
            // Collects the unbroken run of parts behind the head. Two keys bound to the same part
            // combine by maximum, so holding both gives 1, not 2.
            for (; j < _controls.size() && _bindings[j].isPartOfComposite; ++j)
                if (_controls[j].part >= 0) part[_controls[j].part] = std::max(part[_controls[j].part], Read(_controls[j]).x);
            // Steps back to the last part consumed, as the loop's own increment then moves to the
            // next binding. With no parts this is the head itself.
            i = j - 1;
            glm::vec2 v;
            if (c.axis1D) {
                v = glm::vec2(part[0] - part[1], 0.0f);
            } else {
                // Up and right together give (1, 1), scaled to about (0.71, 0.71) so that a
                // diagonal is no longer than a straight direction. Opposite keys cancel to zero,
                // which must not be normalized.
                v = glm::vec2(part[3] - part[2], part[0] - part[1]);
                if (glm::length(v) > 1e-6f) v = glm::normalize(v);
            }
            offer(v);
        } else if (!_bindings[i].isPartOfComposite) {
            offer(Read(c));
        }
    }
    if (_controlType != InputControlType::Vector2) best.y = 0.0f;
    return best;
}

void InputAction::Enable() {
    RuntimeRegistry* r = RuntimeRegistry::Current();
    const std::uint64_t runtime = r ? r->serial() : 0;
    // An action still marked enabled from an ended run has a different serial, so it gets past
    // this test and is registered and reset for the current run.
    if (_enabled && _runtime == runtime) return;
    _enabled = true;
    _waitRelease = false;
    _phase = InputActionPhase::Waiting;
    _runtime = runtime;
    if (r) Enabled()->list.push_back(this);
    // Samples the controls at once to learn whether one is already held. With the initial state
    // check _value stays zero, so the next Update sees the held control as a fresh change.
    const glm::vec2 now = Evaluate();
    const bool actuated = glm::length(now) > 0.0f;
    _value = glm::vec2(0.0f);
    if (!_initialStateCheck && actuated) {
        if (_type == InputActionType::PassThrough) _value = now;  // only later changes report
        else _waitRelease = true;
    }
}

void InputAction::Disable() {
    if (!_enabled) return;
    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    const bool passThroughLive = _type == InputActionType::PassThrough && glm::length(_value) > 0.0f;
    // The action is off and out of the list before canceled is raised, so a callback that calls
    // Disable again returns at once and one that reads the value gets zero.
    _enabled = false;
    if (auto* r = RuntimeRegistry::Current(); r && r->serial() == _runtime) std::erase(Enabled()->list, this);
    _runtime = 0;
    if (inProgress || passThroughLive) {
        _value = glm::vec2(0.0f);
        Fire(canceled, InputActionPhase::Canceled);
    }
    _value = glm::vec2(0.0f);
    _waitRelease = false;
    _phase = InputActionPhase::Disabled;
}

bool InputAction::IsPressed() const { return _enabled && glm::length(_value) >= kPressPoint; }

void InputAction::Fire(Callback& cb, InputActionPhase phase) {
    // Set before the callbacks run, so that phase() agrees with the context they receive.
    _phase = phase;
    CallbackContext ctx{this, phase, Time::unscaledTime};
    cb.Raise(ctx);
}

void InputAction::Update() {
    const glm::vec2 v = Evaluate();
    const float mag = glm::length(v);
    if (_waitRelease) {
        // Release means a magnitude of exactly zero, not merely below the press point. The frame
        // that reaches zero carries on but raises nothing, as value and phase are still at rest.
        if (mag > 0.0f) return;
        _waitRelease = false;
    }
    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    switch (_type) {
        case InputActionType::Button: {
            const bool pressed = mag >= kPressPoint;
            // Magnitudes of 0.3, 0.6, 0.8 and 0.4 on successive frames raise nothing, started and
            // performed, nothing, then canceled.
            _value = v;
            if (pressed && !inProgress) {
                Fire(started, InputActionPhase::Started);
                // A started callback may have disabled the action, which already raised canceled;
                // performed must not follow it. The same test after canceled keeps Waiting from
                // overwriting Disabled.
                if (_enabled) Fire(performed, InputActionPhase::Performed);
            } else if (!pressed && inProgress) {
                Fire(canceled, InputActionPhase::Canceled);
                if (_enabled) _phase = InputActionPhase::Waiting;
            }
            break;
        }
        case InputActionType::Value: {
            const bool actuated = mag > 0.0f;
            // Compared before _value is overwritten. Going from 0.2 to 0.5 raises performed, while
            // staying at 0.5 raises nothing.
            const bool changed = v != _value;
            _value = v;
            if (actuated && !inProgress) {
                Fire(started, InputActionPhase::Started);
                if (_enabled) Fire(performed, InputActionPhase::Performed);
            } else if (actuated && changed) {
                Fire(performed, InputActionPhase::Performed);
            } else if (!actuated && inProgress) {
                Fire(canceled, InputActionPhase::Canceled);
                if (_enabled) _phase = InputActionPhase::Waiting;
            }
            break;
        }
        case InputActionType::PassThrough:
            if (v != _value) {
                _value = v;
                Fire(performed, InputActionPhase::Performed);
            }
            break;
    }
}

void InputAction::UpdateAll() {
    auto* enabled = Enabled();
    if (!enabled) return;
    const std::vector<InputAction*> actions = enabled->list;  // callbacks may enable or disable
    // Walks the copy but looks each pointer up in the live list before using it, because a
    // callback may have destroyed an action, whose destructor takes it off that list. Actions
    // enabled during this pass are first updated in the next one.
    for (InputAction* a : actions)
        if (std::find(enabled->list.begin(), enabled->list.end(), a) != enabled->list.end() && a->_enabled) a->Update();
}

template <>
float InputAction::ReadValue<float>() const {
    // The type is checked before the enabled state, so a mismatched read throws even while the
    // action is disabled.
    if (_controlType == InputControlType::Vector2)
        throw std::logic_error("Cannot read action \"" + _name + "\" as float: its control type is Vector2");
    return _enabled ? _value.x : 0.0f;
}

template <>
glm::vec2 InputAction::ReadValue<glm::vec2>() const {
    if (_controlType != InputControlType::Vector2 && _controlType != InputControlType::Any)
        throw std::logic_error("Cannot read action \"" + _name + "\" as Vector2: its control type is not Vector2");
    return _enabled ? _value : glm::vec2(0.0f);
}

}  // namespace engine
