/*
 * Collects a state machine by name through chained builder calls, then resolves it into a
 * controller addressed by indices. The calls append to pending lists, and Tag, Speed, conditions
 * and transition settings change the last entry, so their order matters. Build handles parameters
 * first, then states with their bindings, then transitions, because a transition needs the indices
 * made by the earlier passes. Mistakes are logged and the entry is dropped or given a fallback, so
 * Build still returns a controller.
 */
#include "engine/anim/AnimatorController.h"

#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RuntimeRegistry.h"

namespace engine {

namespace {
// Kept in the runtime registry and not in the controller, so FirstReport can be const on a shared
// controller. The serial in the key keeps the same mistake in two controllers apart.
struct ReportedMistakes {
    std::set<std::pair<std::uint64_t, std::string>> keys;  // controller serial, key
};
}  // namespace

std::uint64_t AnimatorController::NextSerial() {
    // Atomic, so controllers constructed on different threads still get different serials. The
    // first one is 1.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

bool AnimatorController::FirstReport(const std::string& key) const {
    auto* reported = RuntimeRegistry::TryGet<ReportedMistakes>();
    // With no set to remember in, the answer is true on each call and nothing is recorded.
    // Otherwise emplace reports true just for a pair that was not there yet.
    return !reported || reported->keys.emplace(_serial, key).second;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    // Parameters are set by name every frame by every animated object, and a controller has a
    // handful: comparing the names beats hashing one.
    constexpr std::size_t kScanned = 8;
    // Both ways give the same answer, because Build keeps the vector and the map in step and lets
    // no name in twice. With 8 parameters the names are scanned; with 9 the map is used, at the
    // cost of building a std::string for the key.
    if (_parameters.size() <= kScanned) {
        for (std::size_t i = 0; i < _parameters.size(); ++i)
            if (_parameters[i].name == name) return static_cast<int>(i);
        return -1;
    }
    auto it = _parameterIndex.find(std::string(name));
    return it == _parameterIndex.end() ? -1 : it->second;
}

int AnimatorController::StateIndex(std::string_view name) const {
    auto it = _stateIndex.find(std::string(name));
    return it == _stateIndex.end() ? -1 : it->second;
}

AnimatorController::Builder::Builder(std::string name) : _name(std::move(name)) {}

// Appends without looking for duplicates; Build finds those and keeps the first.
AnimatorController::Builder& AnimatorController::Builder::AddParameter(std::string name,
                                                                       AnimatorParameterType type,
                                                                       Value value) {
    _parameters.push_back({std::move(name), type, value});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Bool(std::string name, bool defaultValue) {
    Value v;
    v.b = defaultValue;
    return AddParameter(std::move(name), AnimatorParameterType::Bool, v);
}

AnimatorController::Builder& AnimatorController::Builder::Int(std::string name, int defaultValue) {
    Value v;
    v.i = defaultValue;
    return AddParameter(std::move(name), AnimatorParameterType::Int, v);
}

AnimatorController::Builder& AnimatorController::Builder::Float(std::string name, float defaultValue) {
    Value v;
    v.f = std::isfinite(defaultValue) ? defaultValue : 0.0f;
    if (!std::isfinite(defaultValue))
        Log::Error("AnimatorController \"" + _name + "\": the default of \"" + name +
                   "\" is not finite; 0 is used");
    return AddParameter(std::move(name), AnimatorParameterType::Float, v);
}

AnimatorController::Builder& AnimatorController::Builder::Trigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::Trigger, Value{});
}

AnimatorController::Builder& AnimatorController::Builder::State(std::string name,
                                                                std::shared_ptr<const AnimationClip> clip) {
    // The tag starts empty and the speed at 1; Tag and Speed fill them in while this entry is
    // still the last one.
    _states.push_back({std::move(name), std::string(), std::move(clip), 1.0f});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Tag(std::string tag) {
    if (_states.empty())
        Log::Error("AnimatorController \"" + _name + "\": Tag(\"" + tag + "\") comes before any state");
    else
        _states.back().tag = std::move(tag);
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Speed(float speed) {
    if (_states.empty()) {
        Log::Error("AnimatorController \"" + _name + "\": Speed comes before any state");
    } else if (!std::isfinite(speed) || speed < 0.0f) {
        Log::Error("AnimatorController \"" + _name + "\": the speed of \"" + _states.back().name +
                   "\" must be a finite number >= 0; 1 is kept");
    } else {
        _states.back().speed = speed;
    }
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::DefaultState(std::string name) {
    _defaultState = std::move(name);
    return *this;
}

// The names are stored unchecked, so a transition may be written before the states it joins are
// declared.
AnimatorController::Builder& AnimatorController::Builder::Transition(std::string from, std::string to) {
    PendingTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    _transitions.push_back(std::move(t));
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::FromAnyState(std::string to) {
    PendingTransition t;
    t.fromAny = true;
    t.to = std::move(to);
    _transitions.push_back(std::move(t));
    return *this;
}

// The pointer leads into the vector, so it holds only until the next transition is added; callers
// use it at once and do not keep it. On null they skip their change, and the chain goes on.
AnimatorController::Builder::PendingTransition* AnimatorController::Builder::LastTransition(
    const char* what) {
    if (_transitions.empty()) {
        Log::Error("AnimatorController \"" + _name + "\": " + what + " comes before any transition");
        return nullptr;
    }
    return &_transitions.back();
}

AnimatorController::Builder& AnimatorController::Builder::AddCondition(std::string parameter,
                                                                       AnimatorConditionMode mode,
                                                                       double threshold) {
    if (PendingTransition* t = LastTransition("a condition"))
        t->conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::When(std::string parameter) {
    return AddCondition(std::move(parameter), AnimatorConditionMode::If, 0.0);
}
AnimatorController::Builder& AnimatorController::Builder::WhenNot(std::string parameter) {
    return AddCondition(std::move(parameter), AnimatorConditionMode::IfNot, 0.0);
}
AnimatorController::Builder& AnimatorController::Builder::Greater(std::string parameter, double threshold) {
    return AddCondition(std::move(parameter), AnimatorConditionMode::Greater, threshold);
}
AnimatorController::Builder& AnimatorController::Builder::Less(std::string parameter, double threshold) {
    return AddCondition(std::move(parameter), AnimatorConditionMode::Less, threshold);
}
// The int is widened to the double threshold shared by all modes, which holds a 32-bit int
// exactly, so equality stays exact.
AnimatorController::Builder& AnimatorController::Builder::Equals(std::string parameter, int value) {
    return AddCondition(std::move(parameter), AnimatorConditionMode::Equals, value);
}
AnimatorController::Builder& AnimatorController::Builder::NotEqual(std::string parameter, int value) {
    return AddCondition(std::move(parameter), AnimatorConditionMode::NotEqual, value);
}

AnimatorController::Builder& AnimatorController::Builder::ExitTime(float normalizedTime) {
    if (PendingTransition* t = LastTransition("ExitTime")) {
        // The flag marks the exit time as wanted. Without it the stored default of 1 means
        // nothing, and Build does not check it.
        t->hasExitTime = true;
        t->exitTime = normalizedTime;
    }
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Duration(float seconds) {
    if (PendingTransition* t = LastTransition("Duration")) t->duration = seconds;
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::CanTransitionToSelf(bool can) {
    if (PendingTransition* t = LastTransition("CanTransitionToSelf")) t->canTransitionToSelf = can;
    return *this;
}

namespace {

// Decides which tests a parameter type allows. A trigger can be tested for being set but not for
// being unset, and a float can be compared by order but not for equality.
bool Fits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

}  // namespace

// Leaves the builder unchanged, so a second call makes another controller with its own serial that
// shares the same clips.
std::shared_ptr<const AnimatorController> AnimatorController::Builder::Build() const {
    auto c = std::make_shared<AnimatorController>();
    c->_name = _name;
    const std::string who = "AnimatorController \"" + _name + "\": ";

    for (const Parameter& p : _parameters) {
        // The index is the vector's size before the push, so map and vector agree. A duplicate
        // uses up no index: A, B, A, C gives A 0, B 1 and C 2.
        if (!c->_parameterIndex.emplace(p.name, static_cast<int>(c->_parameters.size())).second) {
            Log::Error(who + "the parameter \"" + p.name + "\" is declared twice; the first is kept");
            continue;
        }
        c->_parameters.push_back(p);
    }

    // Gives each pair of path and property one index across all states. If the first state drives
    // Arm and Leg and the second Leg and Head, all by the same property, the bindings are 0, 1, 2
    // and the states hold {0, 1} and {1, 2}.
    std::map<std::pair<std::string, AnimatedProperty>, int> bindingIndex;
    for (const PendingState& s : _states) {
        // A dropped duplicate takes its clip, tag and speed with it, and transitions using the
        // name attach to the first state.
        if (!c->_stateIndex.emplace(s.name, static_cast<int>(c->_states.size())).second) {
            Log::Error(who + "the state \"" + s.name + "\" is declared twice; the first is kept");
            continue;
        }
        AnimatorController::State state;
        state.name = s.name;
        state.tag = s.tag;
        state.clip = s.clip;
        state.speed = s.speed;
        if (s.clip) {
            for (const AnimationClip::Curve& curve : s.clip->curves()) {
                auto [it, added] = bindingIndex.try_emplace({curve.path, curve.property},
                                                            static_cast<int>(c->_bindings.size()));
                if (added) c->_bindings.push_back({curve.path, curve.property});
                // Pushed for old and new bindings alike, so entry i belongs to curve i of the
                // clip.
                state.curveBindings.push_back(it->second);
            }
        }
        c->_states.push_back(std::move(state));
    }
    // Without states the default stays -1, and a name given to DefaultState is not looked up.
    if (!c->_states.empty()) {
        c->_defaultState = 0;
        if (!_defaultState.empty()) {
            const int d = c->StateIndex(_defaultState);
            if (d < 0)
                Log::Error(who + "the default state \"" + _defaultState +
                           "\" does not exist; the first is used");
            else
                c->_defaultState = d;
        }
    }

    for (const PendingTransition& t : _transitions) {
        const std::string label = "the transition " +
                                  (t.fromAny ? std::string("from any state") : "\"" + t.from + "\"") +
                                  " to \"" + t.to + "\"";
        AnimatorController::Transition out;
        out.from = t.fromAny ? kAnyState : c->StateIndex(t.from);
        out.to = c->StateIndex(t.to);
        // kAnyState and a failed lookup are both -1, so only fromAny tells them apart; testing
        // out.from alone would drop every transition from any state.
        if ((!t.fromAny && out.from < 0) || out.to < 0) {
            Log::Error(who + label + " names a state that does not exist; it is dropped");
            continue;
        }
        // An exit time above 1 is accepted, such as 2.5 for halfway through the third loop.
        if (!std::isfinite(t.duration) || t.duration < 0.0f ||
            (t.hasExitTime && (!std::isfinite(t.exitTime) || t.exitTime < 0.0f))) {
            Log::Error(who + label +
                       " has a duration or exit time that is not a finite number >= 0; it is dropped");
            continue;
        }
        bool ok = true;
        for (const PendingCondition& pc : t.conditions) {
            const int p = c->ParameterIndex(pc.parameter);
            // Must come before the type test, which uses p as an index.
            if (p < 0) {
                Log::Error(who + label + " tests the parameter \"" + pc.parameter +
                           "\", which does not exist; it is dropped");
                ok = false;
            } else if (!Fits(pc.mode, c->_parameters[p].type)) {
                Log::Error(who + label + " tests \"" + pc.parameter +
                           "\" in a way its type does not allow; it is dropped");
                ok = false;
            } else if (!std::isfinite(pc.threshold)) {
                Log::Error(who + label + " compares \"" + pc.parameter +
                           "\" with a number that is not finite; it is dropped");
                ok = false;
            }
            // One bad condition drops the whole transition, since going on without it would let
            // the transition fire more easily than written. Stopping here also limits it to one
            // error.
            if (!ok) break;
            out.conditions.push_back({p, pc.mode, pc.threshold});
        }
        if (!ok) continue;
        out.hasExitTime = t.hasExitTime;
        out.exitTime = t.exitTime;
        out.duration = t.duration;
        out.canTransitionToSelf = t.canTransitionToSelf;
        // Taken after the checks, so dropped transitions leave no gaps: if the second of three is
        // dropped, the third gets index 1.
        const int index = static_cast<int>(c->_transitions.size());
        // The split also keeps -1 from being used as an index into the states. Both lists keep the
        // order in which the transitions were written.
        if (t.fromAny)
            c->_anyState.push_back(index);
        else
            c->_states[out.from].transitions.push_back(index);
        c->_transitions.push_back(std::move(out));
    }
    return c;
}

}  // namespace engine
