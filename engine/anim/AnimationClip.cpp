/*
 * Turns authored keys into curves and reads values back from them. The Builder's methods widen
 * their keys to vec4 and pass them to AddCurve, which drops bad keys, sorts the rest and splits
 * them into times and values. For playback, ClipTime maps a state's running time to a point in the
 * clip, and Sample reads one curve there. Sample relies on the ascending times that AddCurve
 * leaves.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool Finite(const glm::vec4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToQuat(const glm::vec4& v) {
    // The glm constructor takes w first, while the curves store it last.
    return {v.w, v.x, v.y, v.z};
}

// Transform::FromEuler (z, then x, then y) without the work for axes at 0: limbs mostly swing
// about one axis, and a crowd samples thousands of these a frame.
glm::quat EulerToQuat(const glm::vec3& degrees) {
    // Starts from identity, so an axis at 0 can be left out without changing the product.
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    if (degrees.y != 0.0f) q = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    if (degrees.x != 0.0f) q = q * glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    if (degrees.z != 0.0f) q = q * glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return q;
}

glm::vec4 Rotation(const AnimationClip::Curve& c, const glm::vec4& v) {
    // Euler keys are converted only after blending: halfway between 0 and 360 degrees is 180, a
    // turn that quaternion keys could not express.
    return c.euler ? FromQuat(EulerToQuat(glm::vec3(v))) : v;
}

template <class T, class F>
std::vector<AnimationClip::Key<glm::vec4>> Widen(const std::vector<AnimationClip::Key<T>>& keys, F f) {
    std::vector<AnimationClip::Key<glm::vec4>> out;
    out.reserve(keys.size());
    for (const auto& k : keys) out.push_back({k.time, f(k.value)});
    return out;
}

}  // namespace

float AnimationClip::ClipTime(double stateTime) const {
    // Also keeps a zero length away from fmod, which would return NaN.
    if (_length <= 0.0f || stateTime <= 0.0) return 0.0f;
    if (!_loop) return static_cast<float>(std::min(stateTime, static_cast<double>(_length)));
    // A loop of 0.8 seconds at state time 2.0 gives 0.4; at exactly 0.8 it is back at 0. The
    // division stays in double so that long-running states keep their precision.
    return static_cast<float>(std::fmod(stateTime, static_cast<double>(_length)));
}

glm::vec4 AnimationClip::Sample(const Curve& c, float time) {
    const std::size_t n = c.times.size();
    if (n == 0) return glm::vec4(0.0f);
    const bool rotation = c.property == AnimatedProperty::LocalRotation;
    if (time <= c.times.front() || n == 1) return rotation ? Rotation(c, c.values.front()) : c.values.front();
    if (time >= c.times.back()) return rotation ? Rotation(c, c.values.back()) : c.values.back();
    // Time now lies strictly between the first and last key, so b is at least 1 and a valid index.
    // With times 0, 0.25 and 0.5, time 0.3 gives b = 2, a = 1 and u = 0.2.
    const std::size_t b = std::upper_bound(c.times.begin(), c.times.end(), time) - c.times.begin();
    const std::size_t a = b - 1;
    // Flags do not blend; a key takes effect exactly at its own time, because upper_bound steps
    // past equal times.
    if (c.property == AnimatedProperty::Active) return c.values[a];
    const float span = c.times[b] - c.times[a];
    const float u = span > 0.0f ? (time - c.times[a]) / span : 1.0f;
    // Slerp takes the shorter way round, so these keys cannot turn more than 180 degrees between
    // neighbours.
    if (rotation && !c.euler) return FromQuat(glm::slerp(ToQuat(c.values[a]), ToQuat(c.values[b]), u));
    const glm::vec4 v = glm::mix(c.values[a], c.values[b], u);
    return rotation ? Rotation(c, v) : v;
}

AnimationClip::Builder::Builder(std::string name, float length) {
    _clip._name = std::move(name);
    if (!std::isfinite(length) || length < 0.0f) {
        Log::Error("AnimationClip \"" + _clip._name +
                   "\": the length must be a finite number of seconds >= 0");
        // A bad length becomes 0 and building goes on; ClipTime then returns 0 for every state
        // time.
        length = 0.0f;
    }
    _clip._length = length;
}

AnimationClip::Builder& AnimationClip::Builder::Loop(bool loop) {
    _clip._loop = loop;
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Position(std::string path, std::vector<Key<glm::vec3>> keys) {
    AddCurve(std::move(path), AnimatedProperty::LocalPosition, false,
             Widen(keys, [](const glm::vec3& v) { return glm::vec4(v, 0.0f); }));
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Rotation(std::string path,
                                                         std::vector<Key<glm::vec3>> eulerDegrees) {
    AddCurve(std::move(path), AnimatedProperty::LocalRotation, true,
             Widen(eulerDegrees, [](const glm::vec3& v) { return glm::vec4(v, 0.0f); }));
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::RotationQuaternion(std::string path,
                                                                   std::vector<Key<glm::quat>> keys) {
    // Slerp expects unit quaternions, so keys are normalised once here instead of at each sample.
    AddCurve(std::move(path), AnimatedProperty::LocalRotation, false,
             Widen(keys, [](const glm::quat& q) { return FromQuat(glm::normalize(q)); }));
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Scale(std::string path, std::vector<Key<glm::vec3>> keys) {
    AddCurve(std::move(path), AnimatedProperty::LocalScale, false,
             Widen(keys, [](const glm::vec3& v) { return glm::vec4(v, 0.0f); }));
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Color(std::string path, std::vector<Key<glm::vec4>> keys) {
    AddCurve(std::move(path), AnimatedProperty::ImageColor, false, std::move(keys));
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Alpha(std::string path, std::vector<Key<float>> keys) {
    AddCurve(std::move(path), AnimatedProperty::CanvasGroupAlpha, false,
             Widen(keys, [](float a) { return glm::vec4(a, 0.0f, 0.0f, 0.0f); }));
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Active(std::string path, std::vector<Key<bool>> keys) {
    AddCurve(std::move(path), AnimatedProperty::Active, false,
             Widen(keys, [](bool b) { return glm::vec4(b ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f); }));
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Event(float time, std::string method) {
    // NaN needs its own test, since comparing it with 0 is false and would let it through.
    if (!std::isfinite(time) || time < 0.0f) {
        Log::Error("AnimationClip \"" + _clip._name + "\": the event \"" + method +
                   "\" has no valid time and is dropped");
        return *this;
    }
    // Needs the length set by the constructor: in a 1.0 second clip an event at 1.2 moves to 1.0.
    if (time > _clip._length) time = _clip._length;
    AnimationEvent e{time, std::move(method)};
    // Kept in time order; events at the same time keep the order they were written in.
    auto at = std::upper_bound(_clip._events.begin(), _clip._events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    _clip._events.insert(at, std::move(e));
    return *this;
}

void AnimationClip::Builder::AddCurve(std::string path, AnimatedProperty property, bool euler,
                                      std::vector<Key<glm::vec4>> keys) {
    // Must run before the sort, as a NaN time would break the ordering that the sort requires.
    std::erase_if(keys, [&](const Key<glm::vec4>& k) {
        if (std::isfinite(k.time) && k.time >= 0.0f && Finite(k.value)) return false;
        Log::Error("AnimationClip \"" + _clip._name + "\": a key of the curve at \"" + path +
                   "\" is not a finite number (or has a negative time) and is dropped");
        return true;
    });
    // No curve is added at all, since Sample would give zeros for an empty one and drive the
    // property to them.
    if (keys.empty()) return;
    // Stable, so two keys at the same time make a jump in the order written: with B and C both at
    // 0.5, the blend runs towards B before 0.5 and starts from C at 0.5.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    Curve c;
    c.path = std::move(path);
    c.property = property;
    c.euler = euler;
    c.times.reserve(keys.size());
    c.values.reserve(keys.size());
    for (const auto& k : keys) {
        c.times.push_back(k.time);
        c.values.push_back(k.value);
    }
    _clip._curves.push_back(std::move(c));
}

std::shared_ptr<const AnimationClip> AnimationClip::Builder::Build() const {
    // Copies the clip, so further calls on the builder do not alter one already built.
    return std::make_shared<const AnimationClip>(_clip);
}

}  // namespace engine
