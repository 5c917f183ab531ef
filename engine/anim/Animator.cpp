/*
 * Plays a controller's state machine on one object. The Set methods and Play change parameters or
 * the current state between steps; Step then moves clip time on, checks transitions or runs the
 * current cross-fade, writes the sampled pose, and leaves activation changes and clip events to
 * FinishStep. Sync comes before work on parameters or states, because a controller other than the
 * bound one resets both. State, transition and binding indices come from the bound controller, and
 * the targets and blend buffers are laid out in its binding order. Activations and events are
 * queued because they can run code that changes or destroys the animator.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// A frame long enough to loop a clip more often than this fires the events of the last loops only.
constexpr long kMaxLoopsPerStep = 8;

// Curve values keep a rotation as x, y, z, w, while the glm constructor takes w first, so the
// order is changed here and changed back in FromQuat.
glm::quat ToQuat(const glm::vec4& v) {
    return {v.w, v.x, v.y, v.z};
}
glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "a float";
        case AnimatorParameterType::Int:
            return "an int";
        case AnimatorParameterType::Bool:
            return "a bool";
        case AnimatorParameterType::Trigger:
            return "a trigger";
    }
    return "?";
}

// Mixes two values of one property, where w = 0 gives a and w = 1 gives b. Rotations are slerped,
// because mixing their components would not keep unit length. Active is a flag and cannot be half
// set: at w = 0.49 it is still a, at 0.5 it is b. The rest is linear, so 2 and 6 at w = 0.25 give
// 3.
glm::vec4 Blend(AnimatedProperty p, const glm::vec4& a, const glm::vec4& b, float w) {
    switch (p) {
        case AnimatedProperty::LocalRotation:
            return FromQuat(glm::slerp(ToQuat(a), ToQuat(b), w));
        case AnimatedProperty::Active:
            return w >= 0.5f ? b : a;
        default:
            return glm::mix(a, b, w);
    }
}

}  // namespace

Animator::~Animator() {
    if (_system) _system->Unregister(this);
}

void Animator::OnEnable() {
    if (AnimatorSystem* s = AnimatorSystem::Find()) s->Register(this);
}

void Animator::OnDisable() {
    if (_system) _system->Unregister(this);
    // The object went inactive, not only this component: start over from the default state.
    // Parameters written while it is away are kept for its return.
    if (gameObject() && !gameObject()->activeInHierarchy()) {
        // Dropping the bound controller is what causes the reset: the next Sync sees a difference
        // and loads the default state and parameters. The queued events must go with it, since
        // they point at strings inside clips that this reference may have kept alive.
        _bound.reset();
        _fading = false;
        _events.clear();
        _flagWrites.clear();
    }
}

// ---- parameters ----------------------------------------------------------------------------

bool Animator::Usable(const std::string& name, AnimatorParameterType type, bool triggerAsBool,
                      int& index) const {
    // The once-only reports below are kept by the controller; without one, a flag in the animator
    // takes their place, so this error appears once per animator whatever parameter is asked for.
    if (!controller) {
        if (!_reportedNoController) {
            _reportedNoController = true;
            Log::Error("Animator on \"" + (gameObject() ? gameObject()->name() : std::string()) +
                       "\" has no controller; parameter \"" + name + "\" is not set");
        }
        return false;
    }
    index = controller->ParameterIndex(name);
    if (index < 0) {
        if (controller->FirstReport("parameter " + name))
            Log::Error("Animator: parameter \"" + name + "\" does not exist in \"" + controller->name() +
                       "\"");
        return false;
    }
    const AnimatorParameterType actual = controller->parameters()[index].type;
    // A trigger passes as a bool only for reading. SetBool on a trigger is refused, so triggers
    // are set and cleared through their own methods. The index is meant for use only when the
    // result is true.
    if (actual != type &&
        !(triggerAsBool && type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger)) {
        if (controller->FirstReport("type " + name))
            Log::Error("Animator: parameter \"" + name + "\" of \"" + controller->name() + "\" is " +
                       TypeName(actual) + ", not " + TypeName(type));
        return false;
    }
    return true;
}

// Checks the name first, so a bad one binds nothing. Sync must run before the address is taken,
// because binding a new controller refills _params; a write made before the first step, or while
// the object is inactive, therefore lands on fresh defaults and is still there when Step runs. Use
// the pointer at once, as a later rebinding invalidates it.
AnimatorController::Value* Animator::Writable(const std::string& name, AnimatorParameterType type) {
    int i = -1;
    if (!Usable(name, type, false, i)) return nullptr;
    Sync();
    return &_params[i];
}

// A const read cannot bind, so while the controller is not bound yet it answers with the declared
// default, which is the value Sync would load.
const AnimatorController::Value* Animator::Readable(const std::string& name,
                                                    AnimatorParameterType type) const {
    int i = -1;
    if (!Usable(name, type, true, i)) return nullptr;
    if (_bound != controller) return &controller->parameters()[i].defaultValue;
    return &_params[i];
}

void Animator::SetBool(const std::string& name, bool value) {
    if (auto* v = Writable(name, AnimatorParameterType::Bool)) v->b = value;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (auto* v = Writable(name, AnimatorParameterType::Int)) v->i = value;
}

void Animator::SetFloat(const std::string& name, float value) {
    // NaN compares false both ways, so a stored one would block Greater and Less conditions alike.
    // The old value stays in place.
    if (!std::isfinite(value)) {
        if (!controller || controller->FirstReport("not finite " + name))
            Log::Error("Animator: parameter \"" + name + "\" refuses a value that is not finite");
        return;
    }
    if (auto* v = Writable(name, AnimatorParameterType::Float)) v->f = value;
}

void Animator::SetTrigger(const std::string& name) {
    if (auto* v = Writable(name, AnimatorParameterType::Trigger)) v->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto* v = Writable(name, AnimatorParameterType::Trigger)) v->b = false;
}

bool Animator::GetBool(const std::string& name) const {
    const auto* v = Readable(name, AnimatorParameterType::Bool);
    return v && v->b;
}

int Animator::GetInteger(const std::string& name) const {
    const auto* v = Readable(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

float Animator::GetFloat(const std::string& name) const {
    const auto* v = Readable(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

// ---- states --------------------------------------------------------------------------------

double Animator::Normalized(const AnimatorController& c, const Playing& p) {
    // The result is not wrapped: 2.5 s into a looping 1 s clip is 2.5, which lets exit times count
    // whole loops. A state with no clip or a clip of zero length counts as finished at 1, so an
    // exit time of up to 1 is met at once.
    if (p.state < 0) return 0.0;
    const auto& clip = c.states()[p.state].clip;
    const double length = clip ? clip->length() : 0.0;
    return length > 0.0 ? p.time / length : 1.0;
}

AnimatorStateInfo Animator::Info(const AnimatorController& c, const Playing& p) {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const AnimatorController::State& s = c.states()[p.state];
    info.name = s.name;
    info.tag = s.tag;
    info.normalizedTime = static_cast<float>(Normalized(c, p));
    info.length = s.clip ? s.clip->length() : 0.0f;
    info.speed = s.speed;
    info.loop = s.clip && s.clip->isLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0 || !controller) {
        if (layer != 0 && (!controller || controller->FirstReport("layer " + std::to_string(layer))))
            Log::Error("Animator: layer " + std::to_string(layer) + " does not exist");
        return {};
    }
    // Nothing is bound yet, so this describes the state Sync would start in, at time 0, without
    // changing anything.
    if (_bound != controller) return Info(*controller, Playing{controller->defaultState(), 0.0, true});
    return Info(*controller, _current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // The fade belongs to the bound controller. Once another is assigned, the old _next index
    // would be looked up in the wrong state list, so the answer is empty even before the next
    // Sync.
    if (layer != 0 || !controller || _bound != controller || !_fading) return {};
    return Info(*controller, _next);
}

bool Animator::IsInTransition(int layer) const {
    return layer == 0 && controller && _bound == controller && _fading;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!controller) return;
    const int s = controller->StateIndex(stateName);
    if (s < 0) {
        if (controller->FirstReport("state " + stateName))
            Log::Error("Animator: state \"" + stateName + "\" does not exist in \"" + controller->name() +
                       "\"");
        return;
    }
    // Bind before setting the state: otherwise the first Step would bind and put the default state
    // over the one chosen here.
    Sync();
    if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) normalizedTime = 0.0f;
    const auto& clip = _bound->states()[s].clip;
    // Normalised time becomes seconds, so 0.5 in a 2 s clip starts at 1.0 s. The last field marks
    // the state fresh, which makes an event lying exactly at the start time due at the next step.
    // A running fade is cut off.
    _current = {s, static_cast<double>(normalizedTime) * (clip ? clip->length() : 0.0f), true};
    _next = {};
    _fading = false;
}

bool Animator::Sync() {
    if (!controller) return false;
    // Compares which controller object is bound, not its contents. Everything reset here holds
    // indices or pointers that mean something only within one controller. Targets are only marked
    // stale and looked up again in Step.
    if (_bound != controller) {
        _bound = controller;
        _params.clear();
        for (const auto& p : _bound->parameters()) _params.push_back(p.defaultValue);
        _current = {_bound->defaultState(), 0.0, true};
        _next = {};
        _fading = false;
        _targetsValid = false;
        _events.clear();
        _flagWrites.clear();
    }
    return _current.state >= 0;
}

// ---- the step ------------------------------------------------------------------------------

void Animator::Step(float frameDt) {
    if (!Sync()) return;
    GameObject* owner = gameObject();
    if (!_targetsValid || owner->hierarchyVersion() != _boundVersion) BindTargets();

    // A frozen animator still runs the whole step with dt = 0, so a trigger set while it is frozen
    // can start a transition and the pose is still written.
    const bool moving = std::isfinite(speed) && speed > 0.0f && frameDt > 0.0f;
    const double dt = moving ? static_cast<double>(frameDt) * speed : 0.0;
    // Taken before Advance, because Ready needs the position on both sides of the step to tell
    // whether an exit point was crossed.
    const double prevNormalized = Normalized(*_bound, _current);

    Advance(_current, dt);
    bool fadeDone = false;
    if (_fading) {
        Advance(_next, dt);
        _fadeElapsed += dt;
        // The end is noted here but acted on after ApplyPose, so the last step of a fade still
        // writes a blend, at weight 1. The states swap afterwards, and transitions out of the new
        // state are first checked in the next step.
        fadeDone = _fadeElapsed >= _fadeDuration;
    } else {
        TryTransition(prevNormalized);
    }
    ApplyPose();
    if (fadeDone) {
        _current = _next;
        _next = {};
        _fading = false;
    }
    if (!_flagWrites.empty() || !_events.empty()) FinishStep();
}

void Animator::Advance(Playing& p, double dt) {
    const AnimatorController::State& s = _bound->states()[p.state];
    const double d = dt * s.speed;
    // A step that does not move has no new events, except in a fresh state, whose events at its
    // start time are still owed. Clearing fresh below keeps a paused animator from firing them
    // again each frame.
    if (s.clip && !s.clip->events().empty() && (d > 0.0 || p.fresh))
        CollectEvents(*s.clip, p.time, p.time + d, p.fresh);
    p.time += d;
    p.fresh = false;
}

void Animator::CollectEvents(const AnimationClip& clip, double from, double to, bool fromInclusive) {
    const auto& events = clip.events();
    // The span is open at the start and closed at the end, so consecutive steps share no moment:
    // an event at 0.5 fires in the step 0.4 to 0.5 and not again in 0.5 to 0.6. A fresh state
    // includes its start as well.
    auto due = [&](double at) { return (fromInclusive ? at >= from : at > from) && at <= to; };
    const double length = clip.length();
    if (length <= 0.0) {
        // A clip without length is a pose: its events fire once, on entering it.
        if (fromInclusive)
            for (const auto& e : events) _events.push_back(&e.method);
        return;
    }
    if (!clip.isLooping()) {
        for (const auto& e : events)
            if (due(e.time)) _events.push_back(&e.method);
        return;
    }
    // Clip time keeps growing over the loops, so each event is tested once per loop touched. With
    // length 1, a step from 0.9 to 2.1 visits loops 0 to 2, and an event at 0.2 is tried at 0.2,
    // 1.2 and 2.2; only 1.2 is due. After the cap, a step from 0 to 100.5 visits loops 92 to 100.
    long first = static_cast<long>(std::floor(from / length));
    const long last = static_cast<long>(std::floor(to / length));
    first = std::max(first, last - kMaxLoopsPerStep);
    for (long k = first; k <= last; ++k) {
        const double base = static_cast<double>(k) * length;
        for (const auto& e : events)
            if (due(base + e.time)) _events.push_back(&e.method);
    }
}

// Take enters a state that is not fresh, so its first Advance skips the start time; events at 0
// are queued here instead. The early break relies on the clip's events being in ascending time.
void Animator::CollectStartEvents(int state) {
    const auto& clip = _bound->states()[state].clip;
    if (!clip) return;
    for (const auto& e : clip->events()) {
        if (e.time > 0.0f) break;
        _events.push_back(&e.method);
    }
}

bool Animator::Ready(const AnimatorController::Transition& t, double prevNormalized) const {
    if (t.hasExitTime) {
        const auto& clip = _bound->states()[_current.state].clip;
        const bool loop = clip && clip->isLooping() && clip->length() > 0.0f;
        const double now = Normalized(*_bound, _current);
        const double e = t.exitTime;
        // Here the exit time is a threshold that stays passed, so the conditions may come true at
        // any later step. On a loop, an exit time of 2 means after two full passes.
        if (!loop || e >= 1.0) {
            if (now < e) return false;
        } else {
            // Below 1 on a loop, the exit point comes round once a loop and counts only in the step
            // that reaches it. A state at its very start has not passed 0 yet.
            const double before = prevNormalized > 0.0 ? prevNormalized - e : -1e-9 - e;
            // Shifting by e puts the exit point on whole numbers, and a change of floor means it
            // was crossed. With e = 0.75, going from 1.70 to 1.80 gives floor(0.95) = 0 and
            // floor(1.05) = 1, so it counts; from 1.80 to 1.90 both are 1, so it does not. If the
            // conditions fail in the crossing step, the transition waits for another loop.
            if (std::floor(now - e) <= std::floor(before)) return false;
        }
    }
    const auto& params = _bound->parameters();
    // All conditions must hold, and an empty list passes. Build has matched each mode to its
    // parameter's type, so the member read below is the one the setters write. Integers are
    // compared as doubles, which represent them exactly.
    for (const auto& c : t.conditions) {
        const AnimatorController::Value& v = _params[c.parameter];
        const double number = params[c.parameter].type == AnimatorParameterType::Int ? v.i : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v.i == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v.i != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TryTransition(double prevNormalized) {
    const auto& all = _bound->transitions();
    // Any-state transitions go ahead of the state's own, each list in the order it was declared,
    // and the first ready one wins. canTransitionToSelf matters only here, because the target may
    // be the state already playing; a state's own transition to itself is not held back.
    for (int i : _bound->anyStateTransitions()) {
        const auto& t = all[i];
        if (t.to == _current.state && !t.canTransitionToSelf) continue;
        if (Ready(t, prevNormalized)) return Take(t);
    }
    for (int i : _bound->states()[_current.state].transitions)
        if (Ready(all[i], prevNormalized)) return Take(all[i]);
}

void Animator::Take(const AnimatorController::Transition& t) {
    const auto& params = _bound->parameters();
    // Only the triggers this transition tested are used up. Others stay set until a transition
    // that tests them is taken or they are reset.
    for (const auto& c : t.conditions)
        if (params[c.parameter].type == AnimatorParameterType::Trigger) _params[c.parameter].b = false;
    if (t.duration > 0.0f) {
        // Captures what the targets hold now, before this step's pose is written over it. Every
        // binding is read, because either state may turn out to be the only one driving it.
        const std::size_t n = _bound->bindings().size();
        _fadeFrom.resize(n);
        for (std::size_t b = 0; b < n; ++b) _fadeFrom[b] = Read(static_cast<int>(b));
        // The old state stays current until the fade ends and keeps advancing; the new one waits
        // in _next. A zero duration replaces the current state at once, and this same step's pose
        // already shows it.
        _next = {t.to, 0.0, false};
        _fading = true;
        _fadeElapsed = 0.0;
        _fadeDuration = t.duration;
    } else {
        _current = {t.to, 0.0, false};
    }
    CollectStartEvents(t.to);
}

// ---- the pose ------------------------------------------------------------------------------

void Animator::BindTargets() {
    const auto& bindings = _bound->bindings();
    // One slot per binding, even for targets that are not found, so that a binding index from the
    // controller fits _targets directly.
    _targets.assign(bindings.size(), Target{});
    GameObject* owner = gameObject();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const auto& b = bindings[i];
        GameObject* obj = owner;
        // An empty path means the animator's own object.
        if (!b.path.empty()) {
            Transform* t = owner->transform()->Find(b.path);
            obj = t ? t->gameObject() : nullptr;
        }
        Target& target = _targets[i];
        const char* missing = nullptr;
        if (!obj || !obj->IsAlive()) {
            missing = "no object";
        } else if (b.property == AnimatedProperty::ImageColor) {
            target.image = obj->GetComponent<Image>();
            target.alive = target.image;
            if (!target.image) missing = "no Image";
        } else if (b.property == AnimatedProperty::CanvasGroupAlpha) {
            target.group = obj->GetComponent<CanvasGroup>();
            target.alive = target.group;
            if (!target.group) missing = "no CanvasGroup";
        } else {
            target.alive = obj;
        }
        if (missing) {
            // Once per path for a missing object, once per path and property for a missing component.
            const std::string key =
                obj ? b.path + "#" + std::to_string(static_cast<int>(b.property)) : b.path;
            if (_bound->FirstReport("path " + key))
                Log::Warning("Animator on \"" + owner->name() + "\": " + missing + " at \"" + b.path +
                             "\" for a curve of \"" + _bound->name() + "\"");
            // Clears whatever was filled in before the failure, leaving found false and object
            // null; Write, Read and the prefetch loop rely on that to pass over the slot.
            target = Target{};
            continue;
        }
        target.object = obj;
        target.found = true;
    }
    _boundVersion = owner->hierarchyVersion();
    _targetsValid = true;
}

glm::vec4 Animator::Read(int binding) const {
    const Target& t = _targets[binding];
    // Values are packed into a vec4 from x on, with unused parts 0: alpha sits in x, and an active
    // flag is 1 or 0 in x. A binding without a target reads as zero, and Write skips it.
    if (!t.found || !t.alive.get()) return glm::vec4(0.0f);
    const Transform* tr = t.object->transform();
    switch (_bound->bindings()[binding].property) {
        case AnimatedProperty::LocalPosition:
            return glm::vec4(tr->localPosition(), 0.0f);
        case AnimatedProperty::LocalRotation:
            return FromQuat(tr->localRotation());
        case AnimatedProperty::LocalScale:
            return glm::vec4(tr->localScale(), 0.0f);
        case AnimatedProperty::ImageColor:
            return t.image->color;
        case AnimatedProperty::CanvasGroupAlpha:
            return glm::vec4(t.group->alpha, 0.0f, 0.0f, 0.0f);
        case AnimatedProperty::Active:
            return glm::vec4(t.object->activeSelf() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::vec4(0.0f);
}

void Animator::Write(int binding, const glm::vec4& v) {
    Target& t = _targets[binding];
    // No liveness check per write: targets lie in the owner's subtree, and the step binds again
    // whenever that changed (a destroy or a move away changes the owner's hierarchy version), so
    // a target found is alive here. Its flag sits elsewhere in memory and missed the cache.
    if (!t.found) return;
    Transform* tr = t.object->transform();
    // Unchanged poses are not written, so a still animator does not count as movement.
    switch (_bound->bindings()[binding].property) {
        case AnimatedProperty::LocalPosition:
            if (tr->localPosition() != glm::vec3(v)) tr->SetLocalPosition(glm::vec3(v));
            break;
        case AnimatedProperty::LocalRotation: {
            const glm::quat q = ToQuat(v);  // unit already; the transform normalises what it keeps
            if (tr->localRotation() != q) tr->SetLocalRotation(q);
            break;
        }
        case AnimatedProperty::LocalScale:
            if (tr->localScale() != glm::vec3(v)) tr->SetLocalScale(glm::vec3(v));
            break;
        case AnimatedProperty::ImageColor:
            t.image->color = v;
            break;
        case AnimatedProperty::CanvasGroupAlpha:
            t.group->alpha = v.x;
            break;
        case AnimatedProperty::Active:
            // Applied after the pose: activation runs other components' code.
            if (t.object->activeSelf() != (v.x >= 0.5f))
                _flagWrites.push_back({Ref<GameObject>(t.object), v.x >= 0.5f});
            break;
    }
}

void Animator::ApplyPose() {
    const auto& states = _bound->states();
    const AnimatorController::State& cur = states[_current.state];
    if (!_fading) {
        // A state without a clip drives nothing, so the object keeps the pose it has.
        if (!cur.clip) return;
        const float t = cur.clip->ClipTime(_current.time);
        const auto& curves = cur.clip->curves();
        // A crowd's bones lie all over memory and each write first reads the pose it may replace:
        // ask for them all at once so that the misses overlap instead of queueing one by one.
        for (std::size_t i = 0; i < curves.size(); ++i)
            if (const Target& target = _targets[cur.curveBindings[i]]; target.object) {
                const Transform* tr = target.object->transform();
                __builtin_prefetch(&tr->localPosition());  // the pose may straddle two lines
                __builtin_prefetch(&tr->localScale());
            }
        for (std::size_t i = 0; i < curves.size(); ++i)
            Write(cur.curveBindings[i], AnimationClip::Sample(curves[i], t));
        return;
    }
    const std::size_t n = _bound->bindings().size();
    // Both sides start from the values captured by Take, and each state then overwrites what it
    // drives. If only the new state drives an alpha that was 0.2, and its sample is 1.0, a weight
    // of 0.25 gives 0.4.
    _blendOut.assign(_fadeFrom.begin(), _fadeFrom.end());
    _blendIn.assign(_fadeFrom.begin(), _fadeFrom.end());
    _blendMask.assign(n, 0);
    auto sample = [&](const Playing& p, std::vector<glm::vec4>& into, std::uint8_t bit) {
        const AnimatorController::State& s = states[p.state];
        if (!s.clip) return;
        const float t = s.clip->ClipTime(p.time);
        const auto& curves = s.clip->curves();
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const int b = s.curveBindings[i];
            into[b] = AnimationClip::Sample(curves[i], t);
            _blendMask[b] |= bit;
        }
    };
    sample(_current, _blendOut, 1);
    sample(_next, _blendIn, 2);
    // The clamp matters in the last step, which can overshoot: 0.27 s into a 0.25 s fade gives 1,
    // not 1.08.
    const float w =
        _fadeDuration > 0.0 ? static_cast<float>(std::clamp(_fadeElapsed / _fadeDuration, 0.0, 1.0)) : 1.0f;
    const auto& bindings = _bound->bindings();
    for (std::size_t b = 0; b < n; ++b)
        if (_blendMask[b])
            Write(static_cast<int>(b), Blend(bindings[b].property, _blendOut[b], _blendIn[b], w));
}

void Animator::FinishStep() {
    // Anything below may destroy this animator or its object, or change what it plays: work from
    // local copies and stop as soon as it is gone or no longer running.
    const std::shared_ptr<const bool> self = AliveFlag();
    const std::shared_ptr<const AnimatorController> keep = _bound;  // the event names live in its clips
    std::vector<FlagWrite> flags;
    // Swapping empties the members before any outside code runs. If SetActive leads to OnDisable,
    // the clears there cannot disturb the lists being walked.
    flags.swap(_flagWrites);
    std::vector<const std::string*> events;
    events.swap(_events);

    for (const FlagWrite& f : flags) {
        // An earlier activation may have destroyed this object, hence the look through the
        // reference. The alive flag is shared and outlives the animator, so it can be tested when
        // the members no longer can.
        if (GameObject* g = f.object.get()) g->SetActive(f.active);
        if (!*self) return;
    }
    flags.clear();
    // Hands the buffer back so its capacity serves the next step, unless the calls above queued
    // something new that must be kept.
    if (_flagWrites.empty()) _flagWrites.swap(flags);

    std::vector<Ref<Component>> receivers;
    for (const std::string* method : events) {
        // Checked before each event, so a handler that disables or destroys the animator stops the
        // later events. The remaining receivers of the same event are still called; that loop uses
        // only locals, so it does not depend on the animator being there.
        if (!*self || !isActiveAndEnabled()) return;
        GameObject* owner = gameObject();
        // Collected before any is called: a handler may add or remove components.
        receivers.clear();
        for (const auto& c : owner->components())
            if (c->IsAlive() && c->HasMethod(*method)) receivers.emplace_back(c.get());
        if (receivers.empty()) {
            if (keep && keep->FirstReport("event " + *method))
                Log::Error("AnimationEvent \"" + *method + "\" on \"" + owner->name() + "\" has no receiver");
            continue;
        }
        for (const Ref<Component>& r : receivers)
            if (Component* c = r.get()) c->CallMethod(*method);
    }
    if (!*self) return;
    events.clear();
    if (_events.empty()) _events.swap(events);
}

}  // namespace engine
