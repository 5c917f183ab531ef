#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RuntimeRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
struct RoutineEntry;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or under `parent`). In a live hierarchy its
    // components wake as they are added; in a template or scene being built they wake when it goes live.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);

    ~GameObject() override;

    Transform* transform() { return &_transform; }
    const Transform* transform() const { return &_transform; }

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) {
        if (_layer == layer) return;
        _layer = layer;
        if (RuntimeRegistry* r = RuntimeRegistry::Current()) ++r->_layerChanges;
    }
    // Bumped by every layer change of any object of the running runtime, so physics rechecks
    // layers only after one. 0 with no runtime.
    static std::uint64_t layerChangeCount() {
        const RuntimeRegistry* r = RuntimeRegistry::Current();
        return r ? r->layerChanges() : 0;
    }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Scene* scene() const { return _scene; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), detail::CallbacksOf<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    // This object and its descendants, depth first, object first, in child order; inactive ones
    // (and everything under them) are skipped unless asked for.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        for (auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parentObject())
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    GameObject* parentObject() const { return _transform.parent() ? _transform.parent()->gameObject() : nullptr; }
    bool isLive() const { return _live; }
    // Changes whenever an object or a component is added to or removed from this object's
    // subtree, so caches of paths below it (animators) know when to look again.
    std::uint32_t hierarchyVersion() const { return _hierarchyVersion; }
    bool destroyPending() const { return _destroyPending; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend class Scene;

    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> c, unsigned callbacks);

    Transform _transform{this};
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _live = false;
    bool _destroyPending = false;
    std::uint32_t _hierarchyVersion = 0;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<RoutineEntry*> _routines;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine
