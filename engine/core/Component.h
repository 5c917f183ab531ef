#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

// Which per-frame callbacks a component type actually overrides; the runtime only dispatches those
// (and renderers are tested for visibility only where a component listens for it).
enum CallbackMask : unsigned { kCallUpdate = 1, kCallLateUpdate = 2, kCallFixedUpdate = 4, kCallVisibility = 8 };

// Behaviour attached to a game object. The runtime calls Awake once when the component first
// becomes part of an active hierarchy, OnEnable/OnDisable whenever it becomes (in)active, Start
// once before its first Update, and OnDestroy when it is destroyed (if it had awoken).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Its type overrides OnBecameVisible or OnBecameInvisible.
    bool listensForVisibility() const { return (_callbacks & kCallVisibility) != 0; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines belong to this component's object: they go on while the component is disabled and
    // end when the object is deactivated or destroyed, or when this component is destroyed. One
    // owned by another component (see Routine) also ends once that owner is destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();

    // Delayed calls of a method by name (scaled time). The names are registered by the component.
    void Invoke(const std::string& method, float seconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;
    // Calls a registered method now (animation events, messages); false when there is none.
    bool HasMethod(const std::string& method) const;
    bool CallMethod(const std::string& method);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Called after the object was restored from its stored form (its template or scene values set).
    virtual void OnAfterDeserialize() {}

protected:
    void RegisterMethod(const std::string& name, std::function<void()> method);

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* _gameObject = nullptr;
    unsigned _callbacks = kCallUpdate | kCallLateUpdate | kCallFixedUpdate | kCallVisibility;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _startQueued = false;
    int _listIndex[3] = {-1, -1, -1};
    std::unique_ptr<std::map<std::string, std::function<void()>>> _methods;  // rare: kept out of line
};

namespace detail {
template <class T>
constexpr bool kKeepsBaseUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
constexpr bool kKeepsBaseLateUpdate =
    requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
template <class T>
constexpr bool kKeepsBaseFixedUpdate =
    requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };

template <class T>
constexpr bool kKeepsBaseVisibility =
    requires { requires std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()>; } &&
    requires { requires std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>; };

template <class T>
constexpr unsigned CallbacksOf() {
    return (kKeepsBaseUpdate<T> ? 0u : kCallUpdate) | (kKeepsBaseLateUpdate<T> ? 0u : kCallLateUpdate) |
           (kKeepsBaseFixedUpdate<T> ? 0u : kCallFixedUpdate) | (kKeepsBaseVisibility<T> ? 0u : kCallVisibility);
}
}  // namespace detail

}  // namespace engine
