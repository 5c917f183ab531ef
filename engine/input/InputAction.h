#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/input/InputBinding.h"

namespace engine {

class InputActionMap;

enum class InputActionType { Value, Button, PassThrough };
enum class InputControlType { Any, Button, Axis, Vector2 };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// An action of a map. Enabled actions are evaluated once per frame, right after the InputSystem
// applied the frame's events, and raise:
// - Button: started + performed when a bound control goes past 0.5, canceled when it drops back.
// - Value: started + performed when the value leaves zero, performed on every change while
//   non-zero, canceled when it returns to zero.
// - PassThrough: performed on every change of the value, including the change back to zero; no
//   started, and canceled only when disabled while non-zero.
// With several bindings the one of largest magnitude wins. Without the initial state check a
// control already actuated at Enable is ignored until it is released.
class InputAction {
public:
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        double time = 0.0;
        bool started() const { return phase == InputActionPhase::Started; }
        bool performed() const { return phase == InputActionPhase::Performed; }
        bool canceled() const { return phase == InputActionPhase::Canceled; }
        template <class T>
        T ReadValue() const {
            return action->ReadValue<T>();
        }
    };
    using Callback = Event<const CallbackContext&>;

    InputAction(std::string name, InputActionType type, InputControlType expectedControlType,
                bool initialStateCheck = false, std::string id = {});
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionType type() const { return _type; }
    InputControlType expectedControlType() const { return _controlType; }
    bool initialStateCheck() const { return _initialStateCheck; }
    InputActionMap* actionMap() const { return _map; }
    const std::vector<InputBinding>& bindings() const { return _bindings; }
    // Adds a binding; composite parts follow their head in order.
    void AddBinding(const InputBinding& binding);

    Callback started;
    Callback performed;
    Callback canceled;

    void Enable();
    // Raises canceled if the action was in progress.
    void Disable();
    bool enabled() const { return _enabled; }
    InputActionPhase phase() const { return _phase; }
    bool IsPressed() const;  // the current value is past the press point

    // float for axis and button actions, glm::vec2 for vector actions; the other type throws
    // std::logic_error naming the action. A disabled action reads zero.
    template <class T>
    T ReadValue() const;

    // Evaluates every enabled action of the running runtime; InputSystem::EarlyStep calls it.
    // An action enabled in a run that has ended is enabled again by Enable().
    static void UpdateAll();
    static int enabledCount();

private:
    friend class InputActionMap;
    // A binding's control, resolved once when it is added.
    struct Control {
        enum class Kind { None, CompositeHead, Key, MouseButton, MouseDelta, MousePosition, MouseScroll };
        Kind kind = Kind::None;
        int code = 0;        // KeyCode or mouse button
        int component = -1;  // -1 the whole vector, 0 x, 1 y
        int part = -1;       // composite part: 0 up/positive, 1 down/negative, 2 left, 3 right
        bool axis1D = false; // head: "1DAxis" rather than "2DVector"
    };
    static Control Resolve(const InputBinding& binding);
    static glm::vec2 Read(const Control& c);
    glm::vec2 Evaluate() const;
    void Update();
    void Fire(Callback& cb, InputActionPhase phase);

    std::string _name;
    std::string _id;
    InputActionType _type;
    InputControlType _controlType;
    bool _initialStateCheck;
    InputActionMap* _map = nullptr;
    std::vector<InputBinding> _bindings;
    std::vector<Control> _controls;
    bool _enabled = false;
    std::uint64_t _runtime = 0;  // serial of the runtime whose enabled list holds it, 0 for none
    bool _waitRelease = false;
    bool _firstUpdate = false;
    InputActionPhase _phase = InputActionPhase::Disabled;
    glm::vec2 _value{0.0f};
};

template <>
float InputAction::ReadValue<float>() const;
template <>
glm::vec2 InputAction::ReadValue<glm::vec2>() const;

}  // namespace engine
