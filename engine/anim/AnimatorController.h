#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

// If: a bool is true or a trigger is set. IfNot: a bool is false. Greater/Less: an int or a float
// against the threshold. Equals/NotEqual: an int.
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

// A state machine of one layer, made once and shared by every animator that plays it: parameters
// with their defaults, states playing clips, and the transitions between them. Everything is
// resolved to indices when it is built; the animators keep only their own values and times.
class AnimatorController {
public:
    static constexpr int kAnyState = -1;

    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        Value defaultValue;
    };
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        double threshold;
    };
    struct Transition {
        int from;  // a state, or kAnyState
        int to;
        std::vector<Condition> conditions;
        // Normalised time of the source state. On a looping state an exit time below 1 is met
        // once a loop, in the step that reaches it; otherwise it is met from then on.
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;             // seconds of cross-fade; 0 cuts
        bool canTransitionToSelf = false;  // for transitions from any state
    };
    // One thing a clip can drive, shared by the clips of all states so that a cross-fade knows
    // which values of the two states belong together.
    struct Binding {
        std::string path;
        AnimatedProperty property;
    };
    struct State {
        std::string name;
        std::string tag;
        std::shared_ptr<const AnimationClip> clip;  // may be null: the state drives nothing
        float speed = 1.0f;
        std::vector<int> curveBindings;  // binding of each curve of the clip
        std::vector<int> transitions;    // from this state, in the order they were written
    };

    class Builder;

    const std::string& name() const { return _name; }
    const std::vector<Parameter>& parameters() const { return _parameters; }
    const std::vector<State>& states() const { return _states; }
    const std::vector<Transition>& transitions() const { return _transitions; }
    const std::vector<int>& anyStateTransitions() const { return _anyState; }  // checked first
    const std::vector<Binding>& bindings() const { return _bindings; }
    int defaultState() const { return _defaultState; }  // -1 without states

    int ParameterIndex(std::string_view name) const;  // -1 when there is none
    int StateIndex(std::string_view name) const;

    // True the first time a key is given in this run: the animators of one controller report a
    // mistake of their content once, not once per zombie. What was reported belongs to the running
    // runtime, so a controller kept across runs reports again in the next one.
    bool FirstReport(const std::string& key) const;

private:
    std::string _name;
    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::vector<int> _anyState;
    std::vector<Binding> _bindings;
    int _defaultState = -1;
    std::unordered_map<std::string, int> _parameterIndex;
    std::unordered_map<std::string, int> _stateIndex;
    std::uint64_t _serial = NextSerial();  // tells controllers apart, even one at a reused address
    static std::uint64_t NextSerial();
};

// Content writes a controller as one expression; what follows State applies to that state and
// what follows Transition or FromAnyState to that transition:
//   AnimatorController::Builder("Zombie").Bool("IsMove").Trigger("Attack")
//       .State("Idle", idle).State("Walk", walk).State("Attack", attack).Tag("Attack")
//       .Transition("Idle", "Walk").When("IsMove").Duration(0.1f)
//       .FromAnyState("Attack").When("Attack")
//       .Transition("Attack", "Idle").ExitTime(1.0f).Duration(0.1f)
//       .Build()
// The first state is the default unless DefaultState names another. Names are resolved by Build,
// which logs and drops a transition naming an unknown state or parameter, a condition that does
// not fit its parameter's type, or a number that is not finite.
class AnimatorController::Builder {
public:
    explicit Builder(std::string name);

    Builder& Bool(std::string name, bool defaultValue = false);
    Builder& Int(std::string name, int defaultValue = 0);
    Builder& Float(std::string name, float defaultValue = 0.0f);
    Builder& Trigger(std::string name);

    Builder& State(std::string name, std::shared_ptr<const AnimationClip> clip);
    Builder& State(std::string name, const AnimationClip::Builder& clip) {
        return State(std::move(name), clip.Build());
    }
    Builder& Tag(std::string tag);
    Builder& Speed(float speed);
    Builder& DefaultState(std::string name);

    Builder& Transition(std::string from, std::string to);
    Builder& FromAnyState(std::string to);
    Builder& When(std::string parameter);     // bool true, or trigger set
    Builder& WhenNot(std::string parameter);  // bool false
    Builder& Greater(std::string parameter, double threshold);
    Builder& Less(std::string parameter, double threshold);
    Builder& Equals(std::string parameter, int value);
    Builder& NotEqual(std::string parameter, int value);
    Builder& ExitTime(float normalizedTime);
    Builder& Duration(float seconds);
    Builder& CanTransitionToSelf(bool can = true);

    std::shared_ptr<const AnimatorController> Build() const;

private:
    struct PendingCondition {
        std::string parameter;
        AnimatorConditionMode mode;
        double threshold;
    };
    struct PendingTransition {
        std::string from;  // empty with fromAny
        bool fromAny = false;
        std::string to;
        std::vector<PendingCondition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool canTransitionToSelf = false;
    };
    struct PendingState {
        std::string name;
        std::string tag;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
    };

    Builder& AddParameter(std::string name, AnimatorParameterType type, Value value);
    Builder& AddCondition(std::string parameter, AnimatorConditionMode mode, double threshold);
    PendingTransition* LastTransition(const char* what);

    std::string _name;
    std::vector<Parameter> _parameters;
    std::vector<PendingState> _states;
    std::vector<PendingTransition> _transitions;
    std::string _defaultState;
};

}  // namespace engine
