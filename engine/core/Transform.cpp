/*
 * Poses are stored locally, and world values are worked out on demand by climbing the parent
 * chain. World setters convert their argument into the parent's space, write the local pose and
 * call Changed, which bumps the runtime's change counter and, if a watcher sits at or below this
 * transform, walks down to notify it. World matrices are cached per transform and checked on each
 * read through stamps, so a write doesn't have to invalidate its descendants. Watchers form an
 * intrusive list on each transform, with subtree counts kept along all its parents.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// Each removal moves the list head on, which ends the loop, and also lowers the counts up the
// chain, so _parent must still be valid or null here.
Transform::~Transform() {
    // Children are gone by now; only watchers nobody removed are left to let go of.
    while (_watchers) RemoveWatcher(_watchers);
}

void Transform::AddWatcher(TransformWatcher* w) {
    if (!w || w->_watched == this) return;
    if (w->_watched) w->_watched->RemoveWatcher(w);
    w->_watched = this;
    w->_next = _watchers;
    _watchers = w;
    ++_watchedHere;
    // _watchedBelow includes the transform's own watchers, so the walk starts at this and not at
    // the parent.
    for (Transform* t = this; t; t = t->_parent) ++t->_watchedBelow;
}

void Transform::RemoveWatcher(TransformWatcher* w) {
    if (!w || w->_watched != this) return;
    // Walking the links instead of the nodes lets the head and a middle entry be unlinked the same
    // way.
    for (TransformWatcher** link = &_watchers; *link; link = &(*link)->_next)
        if (*link == w) {
            *link = w->_next;
            break;
        }
    w->_watched = nullptr;
    w->_next = nullptr;
    --_watchedHere;
    for (Transform* t = this; t; t = t->_parent) --t->_watchedBelow;
}

void Transform::NotifyWatchers(bool reparented) {
    for (TransformWatcher* w = _watchers; w; w = w->_next) w->TransformChanged(reparented);
    // A zombie's root is watched and its many bones are not: only look among the children when
    // some watcher is below them.
    if (_watchedBelow == _watchedHere) return;
    for (auto& c : _gameObject->_children)
        if (c->_transform._watchedBelow) c->_transform.NotifyWatchers(reparented);
}

// Counts this transform's watched from its children's counts, then the same for every parent.
void Transform::RecountWatched() {
    // Goes bottom up because each sum reads the children's totals; those under the starting
    // transform must already be right.
    for (Transform* t = this; t; t = t->_parent) {
        int n = t->_watchedHere;
        for (auto& c : t->_gameObject->_children) n += c->_transform._watchedBelow;
        t->_watchedBelow = n;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // The world pose has to be read before the move, while the old parent chain still defines it.
    const glm::vec3 p = position();
    const glm::quat q = rotation();
    const glm::vec3 s = lossyScale();
    // Takes this whole subtree's count off the old parents while _parent still leads to them.
    for (Transform* t = _parent; t; t = t->_parent) t->_watchedBelow -= _watchedBelow;
    Runtime::Current().Reparent(_gameObject, parent);
    // Components woken or put to sleep by the move may have added or removed watchers below us
    // and counted them along the new parents already: count those again from scratch.
    if (_parent) _parent->RecountWatched();
    Changed(true);
    if (worldPositionStays) {
        SetPositionAndRotation(p, q);
        const glm::vec3 ps = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        // Undoes the per-axis product in lossyScale: a world scale of 2 under a parent scale of 4
        // gives a local scale of 0.5.
        _localScale = s / ps;
        Changed();
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

int Transform::childCount() const { return static_cast<int>(_gameObject->_children.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _gameObject->_children[index]->transform();
}

// An empty path returns this transform. Among children of the same name the first is taken, with
// no backtracking: "a/b" fails if the first "a" has no "b", even when a second "a" has one.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : t->_gameObject->_children)
            if (c->name() == part) {
                next = c->transform();
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// A root is numbered among its scene's roots. 0 is also the answer when there is no scene or no
// match, so it doesn't prove the object is first.
int Transform::GetSiblingIndex() const {
    if (!_parent) {
        auto* scene = _gameObject->scene();
        if (!scene) return 0;
        auto roots = scene->GetRootGameObjects();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == _gameObject) return static_cast<int>(i);
        return 0;
    }
    auto& sib = _parent->_gameObject->_children;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == _gameObject) return static_cast<int>(i);
    return 0;
}

// A transform counts as a child of itself; a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

namespace {
// Shared by all transforms, so no two rebuilds get the same stamp; it is incremented before use,
// which keeps 0 free to mean "never built".
std::uint64_t s_lastWorldStamp = 0;

// Compares bits, not values: a NaN pose still matches itself and isn't rebuilt on every read,
// while 0.0 against -0.0 merely costs one extra rebuild.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

const glm::mat4& Transform::World() const {
    std::uint64_t parentStamp = 0;
    if (_parent) {
        // Refreshes the chain from the root down first. Any change above gives the parent a new
        // stamp, so if this cache was built at parent stamp 7 and the parent is now at 9, it is
        // rebuilt.
        _parent->World();
        parentStamp = _parent->_worldStamp;
    }
    WorldCache& c = _cache;
    if (_worldStamp != 0 && c.parent == _parent && c.parentStamp == parentStamp &&
        SameBits(c.position, _localPosition) && SameBits(c.rotation, _localRotation) && SameBits(c.scale, _localScale))
        return c.world;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::toMat4(_localRotation) *
                            glm::scale(glm::mat4(1.0f), _localScale);
    c.world = _parent ? _parent->_cache.world * local : local;
    c.position = _localPosition;
    c.rotation = _localRotation;
    c.scale = _localScale;
    c.parent = _parent;
    c.parentStamp = parentStamp;
    _worldStamp = ++s_lastWorldStamp;
    return c.world;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(World()); }

glm::vec3 Transform::position() const {
    if (!_parent) return _localPosition;
    return glm::vec3(_parent->World() * glm::vec4(_localPosition, 1.0f));
}

// Composed from quaternions instead of being extracted from the world matrix, so scale can't
// distort it.
glm::quat Transform::rotation() const {
    return _parent ? glm::normalize(_parent->rotation() * _localRotation) : _localRotation;
}

glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::SetPosition(const glm::vec3& p) {
    if (!_parent) _localPosition = p;
    else _localPosition = glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(p, 1.0f));
    Changed();
}

void Transform::SetRotation(const glm::quat& q) {
    if (!_parent) _localRotation = glm::normalize(q);
    else _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * q);
    Changed();
}

// Each setter calls Changed, so watchers are notified twice.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::Translate(const glm::vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& euler, Space space) {
    const glm::quat d = FromEuler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(_localRotation * d);
    else SetRotation(d * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    const glm::quat d = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) SetLocalRotation(_localRotation * d);
    else SetRotation(d * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(World() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Directions ignore position and scale, unlike points, so their length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

glm::quat Transform::FromEuler(const glm::vec3& e) {
    const glm::quat qx = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);  // z first, then x, then y
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative can round up to 360 here, which the
    // next check folds to 0.
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1];  // row 1, col 2
    // Rounding can push the element just past 1, where asin would return NaN.
    float x = std::asin(glm::clamp(-m12, -1.0f, 1.0f));
    float y, z;
    if (std::abs(m12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);  // m02, m22
        z = std::atan2(m[0][1], m[1][1]);  // m10, m11
    } else {
        // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same
        // axis, so the whole turn is given to y and z is set to 0.
        y = std::atan2(-m[0][2], m[0][0]);  // -m20, m00
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so z stands in for up: forward and
    // up both (0,1,0) give right (-1,0,0). If forward lies along z as well, x is used. Forward
    // itself must not be zero.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-10f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
