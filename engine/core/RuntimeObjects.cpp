// Objects: creation, instantiation of templates, parents, activation, enabling, destroys and
// the finders.
#include <algorithm>
#include <cassert>
#include <functional>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Time.h"

namespace engine {

using namespace runtime_detail;

namespace {
// Runs the life of objects and components from creation to freeing. Ownership sits in unique_ptr
// lists: a scene owns its roots, and a GameObject owns its children and components, so every move
// goes through DetachFromOwner and then AttachTo. Objects are built asleep and woken by MakeLive;
// from then on UpdateActive and SetComponentEnabled pair OnEnable with OnDisable through
// _enabledCalled. Destroy only queues; ProcessDestroys drains the queue, running callbacks first,
// then marking the tree dead, then freeing it. Callbacks can change the lists being walked, so
// loops that run them go by index and test the flags again.
std::string LastSegment(const std::string& path) {
    // "props/Crate" gives "Crate", a path without a slash is returned whole, and "props/" gives an
    // empty name.
    auto pos = path.find_last_of('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}
}  // namespace

// Without a parent the object becomes a root of the scene being built, else of the active one. It
// wakes at once only if its parent or scene is already live; inside a builder it stays asleep
// until the finished tree is woken. AttachTo has to come first, since it sets the _scene that is
// read here.
GameObject* Runtime::CreateObject(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> g(new GameObject(name));
    GameObject* raw = g.get();
    AttachTo(std::move(g), parent, parent ? nullptr : (_building ? _building : _active.get()));
    if (parent ? parent->gameObject()->_live : raw->_scene->_live) MakeLive(raw);
    return raw;
}

// Bumps the version of g and of every ancestor, so a change anywhere below shows at the root too.
// Null is accepted and does nothing.
void Runtime::SubtreeChanged(GameObject* g) {
    for (; g; g = g->parentObject()) ++g->_hierarchyVersion;
}

void Runtime::AttachTo(std::unique_ptr<GameObject> g, Transform* parent, Scene* scene) {
    GameObject* raw = g.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->_transform._parent = parent;
        p->_children.push_back(std::move(g));
        SubtreeChanged(p);
    } else {
        raw->_transform._parent = nullptr;
        scene->_roots.push_back(std::move(g));
    }
    // Children carry the scene of their root; asleep objects only cache their active flag, live
    // ones get theirs through UpdateActive so that callbacks run.
    GameObject* p = raw->parentObject();
    // For an asleep tree the flags settle top down: under an inactive parent, a child with
    // _activeSelf set still gets false. A live object keeps its old flag here, because
    // UpdateActive compares against it to decide whether callbacks are due.
    std::function<void(GameObject*, bool)> walk = [&](GameObject* o, bool parentActive) {
        o->_scene = p ? p->_scene : scene;
        if (!o->_live) o->_activeInHierarchy = parentActive && o->_activeSelf;
        for (auto& c : o->_children) walk(c.get(), o->_activeInHierarchy);
    };
    walk(raw, p ? p->_activeInHierarchy : true);
}

// Hands ownership to the caller; dropping the result frees the whole subtree. The _parent link is
// left in place, which lets the old ancestors' versions be bumped after the erase, and AttachTo
// overwrites it afterwards.
std::unique_ptr<GameObject> Runtime::DetachFromOwner(GameObject* g) {
    auto& siblings = g->_transform._parent ? g->_transform._parent->gameObject()->_children : g->_scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [g](auto& p) { return p.get() == g; });
    assert(it != siblings.end());
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    SubtreeChanged(g->parentObject());
    return owned;
}

GameObject* Runtime::Instantiate(const Template& t, const glm::vec3* position, const glm::quat* rotation,
                                 Transform* parent) {
    auto it = _templates.find(t.path());
    if (it == _templates.end()) {
        Log::Error("The object template \"" + t.path() + "\" is not registered");
        return nullptr;
    }
    // Built detached and asleep, then attached and woken as a whole.
    std::unique_ptr<GameObject> root(new GameObject(LastSegment(t.path())));
    GameObject* raw = root.get();
    Scene* target = parent ? nullptr : (_building ? _building : _active.get());
    // Set ahead of the builder, because children the builder creates copy their scene from this
    // object in AttachTo.
    raw->_scene = parent ? parent->gameObject()->_scene : target;
    Template::Builder builder = it->second;  // the builder may register templates itself
    GuardedCall(raw, "the template's builder", [&] { builder(*raw); });
    // OnAfterDeserialize reaches the whole tree before any Awake, as nothing is woken until
    // MakeLive below.
    RestoredTree(raw);
    if (position) raw->_transform._localPosition = *position;
    if (rotation) raw->_transform._localRotation = *rotation;
    AttachTo(std::move(root), parent, target);
    if (parent && (position || rotation)) {
        // A pose given with a parent is a world pose.
        glm::vec3 p = position ? *position : glm::vec3(0.0f);
        glm::quat q = rotation ? *rotation : glm::quat(1, 0, 0, 0);
        // The local pose set above would be relative to the parent, so it is reset and the world
        // pose applied through the transform. With only a position given, the world rotation
        // becomes identity, not the parent's.
        raw->_transform._localPosition = glm::vec3(0.0f);
        raw->_transform._localRotation = glm::quat(1, 0, 0, 0);
        raw->_transform.SetPositionAndRotation(p, q);
    }
    if (parent ? parent->gameObject()->_live : raw->_scene->_live) MakeLive(raw);
    return raw;
}

void Runtime::Reparent(GameObject* g, Transform* parent) {
    if (g->_transform._parent == parent) return;
    for (Transform* t = parent; t; t = t->parent())
        if (t == &g->_transform) return;  // would make a cycle
    // A persistent object that loses its parent stays a persistent root; any other becomes a root
    // of the active scene.
    Scene* rootScene = g->_scene == _persistent.get() ? _persistent.get() : _active.get();
    std::unique_ptr<GameObject> owned = DetachFromOwner(g);
    AttachTo(std::move(owned), parent, parent ? nullptr : rootScene);
    GameObject* p = g->parentObject();
    // A live object may change its active state under the new parent and get its callbacks from
    // that. An asleep one is woken only if it has arrived somewhere live.
    if (g->_live) UpdateActive(g, p ? p->_activeInHierarchy : true);
    else if (p ? p->_live : g->_scene->_live) MakeLive(g);
}

void Runtime::MakeLive(GameObject* g) {
    // Set before any callback, so that children and components added during Awake see a live
    // object and are woken by their own creation. An inactive object becomes live too, but its
    // components wait for UpdateActive to give them Awake.
    g->_live = true;
    if (g->_activeInHierarchy) {
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (!c->IsAlive()) continue;
            if (!c->_awoken) {
                c->_awoken = true;
                GuardedCall(c, "Awake", [c] { c->Awake(); });
            }
            // Checked again after Awake, which may have destroyed or disabled the component,
            // deactivated the object, or already caused the enabling.
            if (c->IsAlive() && c->_enabled && !c->_enabledCalled && g->_activeInHierarchy) EnableComponent(c);
        }
    }
    for (std::size_t i = 0; i < g->_children.size(); ++i) {
        GameObject* child = g->_children[i].get();
        if (!child->_live) MakeLive(child);
    }
}

void Runtime::AttachComponent(GameObject* g, std::unique_ptr<Component> c, unsigned callbacks) {
    Component* raw = c.get();
    raw->_gameObject = g;
    raw->_callbacks = callbacks;
    g->_components.push_back(std::move(c));
    SubtreeChanged(g);
    if (raw->listensForVisibility()) ++_registry._visibilityListenerChanges;
    // On an asleep or inactive object the component is only stored; MakeLive or UpdateActive gives
    // it Awake later.
    if (g->_live && g->_activeInHierarchy) {
        raw->_awoken = true;
        GuardedCall(raw, "Awake", [raw] { raw->Awake(); });
        if (raw->IsAlive() && raw->_enabled && !raw->_enabledCalled && g->_activeInHierarchy) EnableComponent(raw);
    }
}

void Runtime::EnableComponent(Component* c) {
    // Set before OnEnable runs, so a component that disables itself inside OnEnable still goes
    // through DisableComponent.
    c->_enabledCalled = true;
    for (int l = 0; l < 3; ++l) {
        // Bit l of _callbacks selects list l: a value of 5 (binary 101) puts the component in
        // lists 0 and 2. Its place is remembered so that disabling needs no search.
        if (!(c->_callbacks & (1u << l))) continue;
        c->_listIndex[l] = static_cast<int>(_lists[l].size());
        _lists[l].push_back(c);
    }
    // _startQueued keeps a component that is toggled several times before its start from being
    // queued twice.
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        _startQueue.push_back(c);
    }
    GuardedCall(c, "OnEnable", [c] { c->OnEnable(); });
}

void Runtime::DisableComponent(Component* c) {
    c->_enabledCalled = false;
    for (int l = 0; l < 3; ++l) {
        if (c->_listIndex[l] >= 0) {
            // The slot is emptied, not erased, so the _listIndex of the other components stays
            // right and a walk over the list is not shifted. _listsDirty records that there are
            // holes.
            _lists[l][c->_listIndex[l]] = nullptr;
            c->_listIndex[l] = -1;
            _listsDirty = true;
        }
    }
    GuardedCall(c, "OnDisable", [c] { c->OnDisable(); });
}

void Runtime::SetComponentEnabled(Component* c, bool enabled) {
    if (c->_enabled == enabled) return;
    c->_enabled = enabled;
    GameObject* g = c->_gameObject;
    // The wish is already stored in _enabled; for a component that is asleep, inactive or not yet
    // awoken, it takes effect when the object wakes or becomes active.
    if (!g || !g->_live || !g->_activeInHierarchy || !c->_awoken) return;
    if (enabled && !c->_enabledCalled) EnableComponent(c);
    else if (!enabled && c->_enabledCalled) DisableComponent(c);
}

void Runtime::UpdateActive(GameObject* g, bool parentActive) {
    const bool now = parentActive && g->_activeSelf;
    // An unchanged state ends the walk, since the children depend on this object only through this
    // flag.
    if (now == g->_activeInHierarchy) return;
    g->_activeInHierarchy = now;
    if (g->_live) {
        if (now) {
            for (std::size_t i = 0; i < g->_components.size(); ++i) {
                Component* c = g->_components[i].get();
                if (!c->IsAlive() || !g->_activeInHierarchy) continue;
                if (!c->_awoken) {
                    c->_awoken = true;
                    GuardedCall(c, "Awake", [c] { c->Awake(); });
                }
                if (c->IsAlive() && c->_enabled && !c->_enabledCalled && g->_activeInHierarchy) EnableComponent(c);
            }
        } else {
            // The active flag is already false here, so a routine started from OnDisable is
            // refused by StartRoutine.
            StopRoutines(g, nullptr);
            for (std::size_t i = 0; i < g->_components.size(); ++i) {
                Component* c = g->_components[i].get();
                if (c->_enabledCalled) DisableComponent(c);
            }
        }
    }
    // Passes the stored flag and not the local one, because a callback above may have switched the
    // object again.
    for (std::size_t i = 0; i < g->_children.size(); ++i) UpdateActive(g->_children[i].get(), g->_activeInHierarchy);
}

void Runtime::Destroy(Object* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    if (delay > 0.0f) {
        // The alive flag is kept beside the pointer, and is what tells later whether obj may still
        // be touched.
        _timedDestroys.push_back({obj, obj->AliveFlag(), Time::time + delay});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        // A second request for the same object is dropped here. A component may be queued twice;
        // its alive flag then filters the second entry.
        if (g->_destroyPending) return;
        g->_destroyPending = true;
    }
    _destroyQueue.emplace_back(obj, obj->AliveFlag());
}

void Runtime::ProcessDestroys() {
    if (!_timedDestroys.empty()) {
        std::vector<TimedDestroy> due;
        std::erase_if(_timedDestroys, [&](const TimedDestroy& t) {
            if (!*t.alive) return true;
            // With a due time of 12.0, a clock at 11.999995 already counts, since adding 0.00001
            // passes 12.
            if (Time::time + kTimeEpsilon >= t.due) {
                due.push_back(t);
                return true;
            }
            return false;
        });
        for (auto& t : due)
            if (*t.alive) Destroy(t.obj, 0.0f);
    }
    // Destroy steps may destroy more; those run in this same step.
    while (!_destroyQueue.empty()) {
        // The batch is moved out so that callbacks can add to _destroyQueue without disturbing the
        // loop; the outer loop then takes what they added.
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& [obj, alive] : queue)
            if (*alive) DestroyImmediate(obj);
    }
}

void Runtime::DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(obj)) DestroyGameObjectNow(g);
    else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(c);
}

// Children come before their parent, and for each component OnDisable precedes OnDestroy. A
// component that never had Awake gets no OnDestroy.
void Runtime::DestroyCallbacks(GameObject* g) {
    for (std::size_t i = 0; i < g->_children.size(); ++i) DestroyCallbacks(g->_children[i].get());
    StopRoutines(g, nullptr);
    for (std::size_t i = 0; i < g->_components.size(); ++i) {
        Component* c = g->_components[i].get();
        if (!c->IsAlive()) continue;
        if (c->_enabledCalled) DisableComponent(c);
        if (c->_awoken) GuardedCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
}

void Runtime::MarkTreeDead(GameObject* g) {
    for (auto& child : g->_children) MarkTreeDead(child.get());
    for (auto& c : g->_components) {
        // The queue holds raw pointers, so the entry is blanked before the component is freed; the
        // other entries keep their positions.
        if (c->_startQueued)
            std::replace(_startQueue.begin(), _startQueue.end(), c.get(), static_cast<Component*>(nullptr));
        c->MarkDead();
    }
    g->MarkDead();
}

void Runtime::RestoredTree(GameObject* g) {
    for (std::size_t i = 0; i < g->_components.size(); ++i) g->_components[i]->OnAfterDeserialize();
    for (std::size_t i = 0; i < g->_children.size(); ++i) RestoredTree(g->_children[i].get());
}

// Callbacks for the whole tree finish before anything in it is marked dead, so they still see
// living relatives. Freeing the detached root then frees everything below it.
void Runtime::DestroyGameObjectNow(GameObject* g) {
    DestroyCallbacks(g);
    if (!g->IsAlive()) return;  // a destroy step destroyed it already
    MarkTreeDead(g);
    std::unique_ptr<GameObject> owned = DetachFromOwner(g);
    owned.reset();
}

void Runtime::DestroyComponentNow(Component* c) {
    GameObject* g = c->_gameObject;
    // Stops only the routines this component started; those of its siblings go on.
    StopRoutines(g, c);
    if (c->_enabledCalled) DisableComponent(c);
    if (c->_awoken) GuardedCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (!c->IsAlive()) return;
    if (c->_startQueued) std::replace(_startQueue.begin(), _startQueue.end(), c, static_cast<Component*>(nullptr));
    c->MarkDead();
    // Looked up after the callbacks, as they may have added or removed components. The erase frees
    // c, so everything that reads it comes earlier.
    auto it = std::find_if(g->_components.begin(), g->_components.end(), [c](auto& p) { return p.get() == c; });
    if (c->listensForVisibility()) ++_registry._visibilityListenerChanges;
    if (it != g->_components.end()) g->_components.erase(it);
    SubtreeChanged(g);
}

void Runtime::DestroyScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // Roots in order; a root's destroy step may destroy other roots.
    while (!scene->_roots.empty()) DestroyGameObjectNow(scene->_roots.front().get());
    scene.reset();
}

void Runtime::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    // The whole tree moves, so asking for a child keeps its root and all siblings as well. Active
    // flags do not change, hence no callbacks run.
    GameObject* root = obj;
    while (root->parentObject()) root = root->parentObject();
    if (root->_scene == _persistent.get()) return;
    std::unique_ptr<GameObject> owned = DetachFromOwner(root);
    AttachTo(std::move(owned), nullptr, _persistent.get());
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        // An inactive object hides its whole subtree, so nothing below it needs a visit.
        if (!g->_activeInHierarchy) return;
        if (g->_tag == tag) out.push_back(g);
        for (auto& c : g->_children) walk(c.get());
    };
    for (Scene* s : loadedScenes())
        for (auto& r : s->_roots) walk(r.get());
    return out;
}

GameObject* Runtime::FindGameObject(const std::string& name) const {
    GameObject* found = nullptr;
    // Depth first, parent before children, in scene and root order; the first match ends the
    // search in all scenes.
    std::function<bool(GameObject*)> walk = [&](GameObject* g) {
        if (!g->_activeInHierarchy) return false;
        if (g->_name == name) {
            found = g;
            return true;
        }
        for (auto& c : g->_children)
            if (walk(c.get())) return true;
        return false;
    };
    for (Scene* s : loadedScenes())
        for (auto& r : s->_roots)
            if (walk(r.get())) return found;
    return nullptr;
}

}  // namespace engine
