#pragma once
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/RuntimeRegistry.h"
#include "engine/core/TransformWatcher.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Pose of a game object. Left-handed axes as the game sees them: x right, y up, z forward.
// Euler angles are degrees, applied z, then x, then y; a positive x (pitch) looks down.
class Transform {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject* gameObject() const { return _gameObject; }

    Transform* parent() const { return _parent; }
    // Keeps the world pose by default, like moving an object in an editor's hierarchy.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const;
    Transform* GetChild(int index) const;
    // Direct child by name; "a/b" walks down a path.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform* other) const;

    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        Changed();
    }
    void SetLocalRotation(const glm::quat& q) {
        _localRotation = glm::normalize(q);
        Changed();
    }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        Changed();
    }
    glm::vec3 localEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& e) { SetLocalRotation(FromEuler(e)); }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& e) { SetRotation(FromEuler(e)); }

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Kept from the last call and made again only when this transform's local pose, its parent or
    // anything above it changed since (or when none has been made yet).
    glm::mat4 localToWorldMatrix() const { return World(); }
    // Changes whenever the world matrix does, never back to an earlier value (also across
    // transforms), so caches built on it (renderer bounds) can tell when to look again.
    std::uint64_t worldStamp() const {
        World();
        return _worldStamp;
    }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    static glm::quat FromEuler(const glm::vec3& degrees);
    // Angles in [0, 360).
    static glm::vec3 ToEuler(const glm::quat& q);
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

    // Bumped by every pose or parent change of any transform of the running runtime, so caches of
    // world poses (physics, cameras) can skip their work when nothing moved. 0 with no runtime.
    static std::uint64_t changeCount() {
        const RuntimeRegistry* r = RuntimeRegistry::Current();
        return r ? r->transformChanges() : 0;
    }

    // A watcher watches one transform at a time; adding it here moves it from any other.
    void AddWatcher(TransformWatcher* w);
    void RemoveWatcher(TransformWatcher* w);

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* _gameObject;
    Transform* _parent = nullptr;
    // Watchers on this transform and on every one below it: a change walks down only where some are.
    // Next to the pose: every write of the pose reads it, and animators write thousands a frame.
    int _watchedBelow = 0;
    int _watchedHere = 0;  // the watchers in `_watchers`
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    TransformWatcher* _watchers = nullptr;

    // The world matrix and what it was made from, checked on every read: local poses are also set
    // directly by the runtime (templates), so a stored pose is compared, not a flag trusted.
    struct WorldCache {
        glm::mat4 world{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
    };
    mutable WorldCache _cache;
    mutable std::uint64_t _worldStamp = 0;  // 0: nothing cached yet

    const glm::mat4& World() const;

    void Changed(bool reparented = false) {
        if (RuntimeRegistry* r = RuntimeRegistry::Current()) ++r->_transformChanges;
        if (_watchedBelow) NotifyWatchers(reparented);
    }
    void NotifyWatchers(bool reparented);
    void RecountWatched();
};

}  // namespace engine
