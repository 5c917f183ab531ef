/*
 * Creates objects and attaches components through the current runtime, which must therefore exist
 * for both. Changing the active state works without one, by updating the cached flags of the
 * subtree directly.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(std::string name) { _name = std::move(name); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Runtime::Current().CreateObject(name, parent);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    GameObject* p = parentObject();
    const bool parentActive = p ? p->_activeInHierarchy : true;
    if (auto* rt = Runtime::TryCurrent(); rt && _live) {
        rt->UpdateActive(this, parentActive);
    } else {
        // Not live yet (being built): only the cached flags change.
        std::function<void(GameObject*, bool)> walk = [&](GameObject* g, bool pa) {
            // An object is active only if its parent is too: under an inactive parent, a child
            // keeps its own flag true yet caches false.
            g->_activeInHierarchy = pa && g->_activeSelf;
            for (auto& c : g->_children) walk(c.get(), g->_activeInHierarchy);
        };
        walk(this, parentActive);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, unsigned callbacks) {
    Runtime::Current().AttachComponent(this, std::move(c), callbacks);
}

}  // namespace engine
