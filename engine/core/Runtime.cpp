/*
 * Drives the engine: Frame advances the clocks, then runs phases that step the systems, call
 * components, resume routines, fire delayed calls, destroy queued objects and load at most one
 * scene. Objects can be built asleep; MakeLive wakes them, and EnableComponent and
 * DisableComponent keep the callback lists in step with component state. Game code may create,
 * disable or destroy things while a list is being walked. So list entries become null holes until
 * CompactLists, Destroy only queues, and liveness flags are checked again after callbacks.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Bookkeeping for one started routine. While suspended it sits in one wait list; its game object
// links to it as well. Stopping it from the object side only marks it dead, and the wait list's
// next pass frees it, so a list being walked does not meet a deleted entry.
struct RoutineEntry {
    Routine::Handle h;
    std::uint64_t id = 0;
    // The game object, not the component the promise calls its owner. Cleared when a stop unlinks
    // the entry, because the entry may outlive the object.
    GameObject* owner = nullptr;
    const Component* startedBy = nullptr;
    int frame = 0;        // ready from this frame on
    double wake = 0.0;    // scaled time, for WaitForSeconds
    bool dead = false;
    // True while inside resume(): destroying a coroutine that is not suspended is undefined.
    bool running = false;
    // Set when its owner is another component than the one that started it (the promise holds
    // the flag); the starter's own end stops it otherwise.
    const bool* ownerAlive = nullptr;
};

namespace {
// Absorbs rounding in summed frame times, so a wait that falls exactly on a frame does not slip to
// the next one.
constexpr double kTimeEpsilon = 1e-5;
// "enemies/orc" gives "orc"; a path without a slash is returned whole.
std::string LastSegment(const std::string& path) {
    auto pos = path.find_last_of('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}
}  // namespace

Runtime::Runtime() {
    // Tested before anything is set, so a failed second construction leaves the existing runtime
    // current.
    if (s_current) throw std::logic_error("only one Runtime may exist at a time");
    s_current = this;
    _registry.MakeCurrent();
    Time::Reset();
    _active = std::make_unique<Scene>("Untitled", -1);
    // Live from the start, so objects created before the first load wake at once.
    _active->_live = true;
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    _persistent->_live = true;
}

Runtime::~Runtime() {
    // Objects first, so components can leave their systems and unsubscribe from static events.
    DestroyScene(_active);
    DestroyScene(_persistent);
    // Destroying the scenes only marked their routines dead and unlinked them; the entries still
    // sit in the wait lists. A killed routine's handle is already null.
    for (auto* list : {&_nextFrame, &_endOfFrame, &_timed, &_until}) {
        for (RoutineEntry* e : *list) {
            if (e->h) e->h.destroy();
            delete e;
        }
        list->clear();
    }
    for (auto& d : _delays)
        if (d.h) d.h.destroy();
    _delays.clear();
    // Systems go after the objects, whose disable and destroy callbacks may still use them.
    _systems.clear();
    _registry.Retire();
    // Cleared last, so callbacks and destructors run above can still reach Current().
    s_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!s_current) throw std::logic_error("no Runtime exists");
    return *s_current;
}

std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out;
    if (_active) out.push_back(_active.get());
    if (_persistent) out.push_back(_persistent.get());
    return out;
}

// ---- frame ----------------------------------------------------------------------------------

void Runtime::Frame(float dt) {
    Time::unscaledDeltaTime = dt;
    // Clamped first, then scaled. With dt 0.5, a maximum of 0.1 and a scale of 2, scaled time
    // moves by 0.2 while unscaled time moves by 0.5.
    Time::deltaTime = std::min(dt, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += dt;
    // Counted before the phases run, so work stamped frameCount + 1 during this frame waits for
    // the next.
    ++Time::frameCount;
    // Walked at compile time: the frame costs what its phases cost.
    [this]<std::size_t... I>(std::index_sequence<I...>) {
        (RunPhase<kFramePhases[I]>(), ...);
    }(std::make_index_sequence<std::size(kFramePhases)>{});
}

template <FramePhase P>
void Runtime::RunPhase() {
    if constexpr (P == FramePhase::Input) {
        for (auto& s : _systems) s->EarlyStep();
    } else if constexpr (P == FramePhase::Fixed) {
        RunFixedSteps();
    } else if constexpr (P == FramePhase::Logic) {
        // Must come before Update, as Dispatch skips components that have not started.
        RunStarts();
        Dispatch(0, &Component::Update);
        // A routine resumed from one wait list may land in a list processed right after it; its
        // frame stamp of frameCount + 1 keeps it from running twice in a frame.
        ProcessRoutines(_nextFrame, false);
        ProcessRoutines(_timed, false);
        ProcessRoutines(_until, false);
        ProcessInvokes();
        ProcessDelays();
    } else if constexpr (P == FramePhase::Late) {
        Dispatch(1, &Component::LateUpdate);
        for (auto& s : _systems) s->LateStep(Time::deltaTime);
    } else if constexpr (P == FramePhase::Render) {
        for (auto& s : _systems) s->RenderStep();
    } else if constexpr (P == FramePhase::EndOfFrame) {
        ProcessRoutines(_endOfFrame, true);
        // Runs before a load, so objects queued this frame are destroyed while their scene is
        // still in place.
        ProcessDestroys();
        if (!_pendingLoads.empty()) {
            // Copied and popped before loading, since the builder or an Awake may request another
            // load. Further requests wait for later frames.
            PendingLoad load = _pendingLoads.front();
            _pendingLoads.pop_front();
            PerformLoad(load);
        }
        // Compaction moves entries and rewrites their indexes, so it must stay outside any
        // Dispatch walk.
        if (_listsDirty) CompactLists();
    } else {
        // The condition depends on P, so it fires only when this branch is instantiated for an
        // unhandled phase.
        static_assert(P == FramePhase::Input, "a phase the frame does not know how to run");
    }
}

void Runtime::RunFixedSteps() {
    _fixedAccumulator += Time::deltaTime;
    const float fixed = Time::fixedDeltaTime;
    // A step of zero would never drain the accumulator and the loop below would not end.
    if (fixed <= 0.0f) return;
    const float frameDelta = Time::deltaTime;
    // The remainder carries over. With a step of 0.02 and a scaled delta of 0.05, the first frame
    // runs two steps and keeps 0.01; the next reaches 0.06 and runs three.
    while (_fixedAccumulator + kTimeEpsilon >= fixed) {
        _fixedAccumulator -= fixed;
        Time::inFixedTimeStep = true;
        // FixedUpdate code reads deltaTime and must see the fixed step; the frame's own value is
        // put back afterwards for the later phases.
        Time::deltaTime = fixed;
        Dispatch(2, &Component::FixedUpdate);
        for (auto& s : _systems) s->FixedStep(fixed);
        Time::fixedTime += fixed;
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
}

void Runtime::InsertSystem(std::unique_ptr<EngineSystem> system) {
    if (!system) return;
    const SystemSlot slot = system->slot();
    // Keeps the systems sorted by slot whatever the order of installation: slot 2 added to 1 and 3
    // goes before 3. The phases step them in this order.
    auto at = std::find_if(_systems.begin(), _systems.end(), [slot](auto& s) { return s->slot() >= slot; });
    if (at != _systems.end() && (*at)->slot() == slot)
        throw std::logic_error("a system for slot " + std::to_string(static_cast<int>(slot)) + " is installed already");
    _systems.insert(at, std::move(system));
}

void Runtime::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

void Runtime::RunStarts() {
    if (_startQueue.empty()) return;
    std::vector<Component*> queue;
    // Swapped out so that a Start may enable other components; those join the fresh queue and
    // start on the next frame.
    queue.swap(_startQueue);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        // Destroying a queued component leaves a null in its place.
        if (!c) continue;
        c->_startQueued = false;
        if (c->_started || !c->_enabledCalled) continue;  // disabled meanwhile: queued again on enable
        // Set before the call, so a Start that throws is not run again and the component still
        // gets its updates.
        c->_started = true;
        GuardedCall(c, "Start", [c] { c->Start(); });
    }
}

void Runtime::Dispatch(int list, void (Component::*fn)()) {
    static constexpr const char* kNames[3] = {"Update", "LateUpdate", "FixedUpdate"};
    auto& v = _lists[list];
    // The length is fixed up front: components enabled during the walk are appended and first
    // called on the next walk. Indexing also survives the reallocation such an append can cause.
    const std::size_t n = v.size();
    // The handler sits outside the loop so the loop itself stays plain; a throw skips only the
    // component that threw.
    std::size_t i = 0;
    while (i < n) {
        try {
            for (; i < n; ++i) {
                Component* c = v[i];
                // Null marks a component disabled since the last compaction, possibly earlier in
                // this walk. FixedUpdate too is withheld until Start has run.
                if (c && c->_started) (c->*fn)();
            }
        } catch (...) {
            // Read again from the list: if the component disabled itself before throwing, this is
            // null and the log line names no object.
            Component* c = v[i];
            // Rethrows the exception being handled, so GuardedCall logs it the same way as other
            // callbacks.
            GuardedCall(c, kNames[list], [] { throw; });
            // Steps past the thrower. With three entries and a throw at index 1, the walk goes on
            // at index 2.
            ++i;
        }
    }
}

void Runtime::CompactLists() {
    for (int l = 0; l < 3; ++l) {
        auto& v = _lists[l];
        // Closes the holes and keeps the order: [A, null, B] becomes [A, B].
        std::size_t w = 0;
        for (std::size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            // DisableComponent finds an entry by this index, so it has to follow the move; B goes
            // from 2 to 1 above.
            v[r]->_listIndex[l] = static_cast<int>(w);
            v[w++] = v[r];
        }
        v.resize(w);
    }
    std::erase(_startQueue, nullptr);
    _listsDirty = false;
}

// ---- objects ----------------------------------------------------------------------------------

GameObject* Runtime::CreateObject(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> g(new GameObject(name));
    GameObject* raw = g.get();
    // While a scene's builder runs, parentless objects go into the scene being built.
    AttachTo(std::move(g), parent, parent ? nullptr : (_building ? _building : _active.get()));
    // In a scene still being built the object stays asleep, and PerformLoad wakes it once the
    // builder is done.
    if (parent ? parent->gameObject()->_live : raw->_scene->_live) MakeLive(raw);
    return raw;
}

void Runtime::SubtreeChanged(GameObject* g) {
    // The ancestors' versions rise too, so a change deep in a tree shows at its root.
    for (; g; g = g->parentObject()) ++g->_hierarchyVersion;
}

void Runtime::AttachTo(std::unique_ptr<GameObject> g, Transform* parent, Scene* scene) {
    // Taken before the moves below empty `g`. A null parent requires a non-null scene.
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
    std::function<void(GameObject*, bool)> walk = [&](GameObject* o, bool parentActive) {
        o->_scene = p ? p->_scene : scene;
        if (!o->_live) o->_activeInHierarchy = parentActive && o->_activeSelf;
        for (auto& c : o->_children) walk(c.get(), o->_activeInHierarchy);
    };
    // A root counts as having an active parent, so its own flag decides.
    walk(raw, p ? p->_activeInHierarchy : true);
}

std::unique_ptr<GameObject> Runtime::DetachFromOwner(GameObject* g) {
    auto& siblings = g->_transform._parent ? g->_transform._parent->gameObject()->_children : g->_scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [g](auto& p) { return p.get() == g; });
    assert(it != siblings.end());
    // Ownership passes to the caller, which must attach the object again or let it die.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    // The object's parent link is still the old one here, so this marks the tree it left.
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
    // Set before the builder runs, as AttachTo assigns the scene only later.
    raw->_scene = parent ? parent->gameObject()->_scene : target;
    Template::Builder builder = it->second;  // the builder may register templates itself
    GuardedCall(raw, "the template's builder", [&] { builder(*raw); });
    RestoredTree(raw);
    // For a root, local and world pose are the same, so this is final; under a parent it is worked
    // out again below.
    if (position) raw->_transform._localPosition = *position;
    if (rotation) raw->_transform._localRotation = *rotation;
    AttachTo(std::move(root), parent, target);
    if (parent && (position || rotation)) {
        // A pose given with a parent is a world pose.
        glm::vec3 p = position ? *position : glm::vec3(0.0f);
        glm::quat q = rotation ? *rotation : glm::quat(1, 0, 0, 0);
        raw->_transform._localPosition = glm::vec3(0.0f);
        raw->_transform._localRotation = glm::quat(1, 0, 0, 0);
        raw->_transform.SetPositionAndRotation(p, q);
    }
    // Waking comes last, so Awake sees the finished tree, its parent and its final pose.
    if (parent ? parent->gameObject()->_live : raw->_scene->_live) MakeLive(raw);
    return raw;
}

void Runtime::Reparent(GameObject* g, Transform* parent) {
    if (g->_transform._parent == parent) return;
    // Searches the new parent and its ancestors for the moved object: putting A under its own
    // grandchild is ignored.
    for (Transform* t = parent; t; t = t->parent())
        if (t == &g->_transform) return;  // would make a cycle
    // An object moved to the top level stays persistent if it was; otherwise it becomes a root of
    // the active scene.
    Scene* rootScene = g->_scene == _persistent.get() ? _persistent.get() : _active.get();
    std::unique_ptr<GameObject> owned = DetachFromOwner(g);
    AttachTo(std::move(owned), parent, parent ? nullptr : rootScene);
    GameObject* p = g->parentObject();
    // A live object may change activity under its new parent, which runs callbacks; an asleep one
    // wakes if its new place is live.
    if (g->_live) UpdateActive(g, p ? p->_activeInHierarchy : true);
    else if (p ? p->_live : g->_scene->_live) MakeLive(g);
}

void Runtime::MakeLive(GameObject* g) {
    // Set before the callbacks, so a component or child added by an Awake finds a live object and
    // wakes at once.
    g->_live = true;
    if (g->_activeInHierarchy) {
        // The size is read on each pass because Awake may add components. Those were handled by
        // AttachComponent already, and the two flags keep them from being woken or enabled twice.
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (!c->IsAlive()) continue;
            if (!c->_awoken) {
                c->_awoken = true;
                GuardedCall(c, "Awake", [c] { c->Awake(); });
            }
            // Tested again after Awake, which may have destroyed or disabled the component or
            // deactivated the object.
            if (c->IsAlive() && c->_enabled && !c->_enabledCalled && g->_activeInHierarchy) EnableComponent(c);
        }
    }
    // Children of an inactive object become live too, but their Awake waits until UpdateActive
    // turns them on.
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
    // On an asleep or inactive object nothing runs yet; MakeLive or UpdateActive calls Awake
    // later.
    if (g->_live && g->_activeInHierarchy) {
        raw->_awoken = true;
        GuardedCall(raw, "Awake", [raw] { raw->Awake(); });
        if (raw->IsAlive() && raw->_enabled && !raw->_enabledCalled && g->_activeInHierarchy) EnableComponent(raw);
    }
}

void Runtime::EnableComponent(Component* c) {
    c->_enabledCalled = true;
    for (int l = 0; l < 3; ++l) {
        // Bit l stands for list l, in the order Update, LateUpdate, FixedUpdate: a value of 5
        // joins the first and the third.
        if (!(c->_callbacks & (1u << l))) continue;
        c->_listIndex[l] = static_cast<int>(_lists[l].size());
        _lists[l].push_back(c);
    }
    // Start runs once in a component's life, so enabling it again after that queues nothing.
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        _startQueue.push_back(c);
    }
    // Called after the lists are filled, so an OnEnable that disables its own component finds
    // entries to remove.
    GuardedCall(c, "OnEnable", [c] { c->OnEnable(); });
}

void Runtime::DisableComponent(Component* c) {
    c->_enabledCalled = false;
    for (int l = 0; l < 3; ++l) {
        if (c->_listIndex[l] >= 0) {
            // A hole instead of an erase: the indexes of other components and a Dispatch in
            // progress stay valid. The start queue keeps its entry, which RunStarts skips while
            // the component is disabled.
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
    // Only the flag changes for now; it is read when the object wakes or becomes active.
    if (!g || !g->_live || !g->_activeInHierarchy || !c->_awoken) return;
    if (enabled && !c->_enabledCalled) EnableComponent(c);
    else if (!enabled && c->_enabledCalled) DisableComponent(c);
}

void Runtime::UpdateActive(GameObject* g, bool parentActive) {
    const bool now = parentActive && g->_activeSelf;
    // With no change here, nothing below can change either, so the subtree is skipped.
    if (now == g->_activeInHierarchy) return;
    g->_activeInHierarchy = now;
    if (g->_live) {
        if (now) {
            for (std::size_t i = 0; i < g->_components.size(); ++i) {
                Component* c = g->_components[i].get();
                // An earlier component's callback may have deactivated the object again, in which
                // case the rest are left alone.
                if (!c->IsAlive() || !g->_activeInHierarchy) continue;
                if (!c->_awoken) {
                    c->_awoken = true;
                    GuardedCall(c, "Awake", [c] { c->Awake(); });
                }
                if (c->IsAlive() && c->_enabled && !c->_enabledCalled && g->_activeInHierarchy) EnableComponent(c);
            }
        } else {
            // Deactivation ends the object's routines for good; activating it again does not
            // resume them. Disabling just one component leaves its routines running.
            StopRoutines(g, nullptr);
            for (std::size_t i = 0; i < g->_components.size(); ++i) {
                Component* c = g->_components[i].get();
                if (c->_enabledCalled) DisableComponent(c);
            }
        }
    }
    // Passes the current flag, not `now`, because the callbacks above may have switched the
    // object.
    for (std::size_t i = 0; i < g->_children.size(); ++i) UpdateActive(g->_children[i].get(), g->_activeInHierarchy);
}

void Runtime::Destroy(Object* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    if (delay > 0.0f) {
        // The flag travels with the pointer, so an entry whose target died meanwhile can be
        // dropped without touching the object. The delay runs on scaled time.
        _timedDestroys.push_back({obj, obj->AliveFlag(), Time::time + delay});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        // Repeated requests for one game object are queued once. A component may be queued twice;
        // its flag reads false the second time.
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
        // The batch is moved out because OnDestroy may queue more; the outer loop repeats until
        // nothing is left.
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        // A target may have died with its parent earlier in the batch, so its flag is read before
        // the pointer is used.
        for (auto& [obj, alive] : queue)
            if (*alive) DestroyImmediate(obj);
    }
}

void Runtime::DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(obj)) DestroyGameObjectNow(g);
    else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(c);
}

void Runtime::DestroyCallbacks(GameObject* g) {
    // Children first: for A with child B, B gets OnDisable and OnDestroy before A. The tree itself
    // is still intact during these calls.
    for (std::size_t i = 0; i < g->_children.size(); ++i) DestroyCallbacks(g->_children[i].get());
    StopRoutines(g, nullptr);
    for (std::size_t i = 0; i < g->_components.size(); ++i) {
        Component* c = g->_components[i].get();
        if (!c->IsAlive()) continue;
        if (c->_enabledCalled) DisableComponent(c);
        // A component that was never woken gets no OnDestroy.
        if (c->_awoken) GuardedCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
}

void Runtime::MarkTreeDead(GameObject* g) {
    // Flags the whole tree before any part is deleted, so a Ref to any of it reads null by the
    // time destructors run.
    for (auto& child : g->_children) MarkTreeDead(child.get());
    for (auto& c : g->_components) {
        // The start queue holds plain pointers, so the entry is blanked before the component is
        // deleted.
        if (c->_startQueued) std::replace(_startQueue.begin(), _startQueue.end(), c.get(), static_cast<Component*>(nullptr));
        c->MarkDead();
    }
    g->MarkDead();
}

void Runtime::RestoredTree(GameObject* g) {
    // Called on trees still asleep, so these hooks come before Awake. An object's own components
    // go before those of its children.
    for (std::size_t i = 0; i < g->_components.size(); ++i) g->_components[i]->OnAfterDeserialize();
    for (std::size_t i = 0; i < g->_children.size(); ++i) RestoredTree(g->_children[i].get());
}

void Runtime::DestroyGameObjectNow(GameObject* g) {
    DestroyCallbacks(g);
    if (!g->IsAlive()) return;  // a destroy step destroyed it already
    MarkTreeDead(g);
    // Taken out of its parent or scene first, so the destructors run on a tree that no longer
    // contains it.
    std::unique_ptr<GameObject> owned = DetachFromOwner(g);
    owned.reset();
}

void Runtime::DestroyComponentNow(Component* c) {
    GameObject* g = c->_gameObject;
    // Stops just the routines this component started; others on the object go on.
    StopRoutines(g, c);
    if (c->_enabledCalled) DisableComponent(c);
    if (c->_awoken) GuardedCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (!c->IsAlive()) return;
    if (c->_startQueued) std::replace(_startQueue.begin(), _startQueue.end(), c, static_cast<Component*>(nullptr));
    c->MarkDead();
    // Looked up after the callbacks, which may have added components and moved the entries.
    auto it = std::find_if(g->_components.begin(), g->_components.end(), [c](auto& p) { return p.get() == c; });
    // Must precede the erase, which deletes the component.
    if (c->listensForVisibility()) ++_registry._visibilityListenerChanges;
    if (it != g->_components.end()) g->_components.erase(it);
    SubtreeChanged(g);
}

void Runtime::DestroyScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // Roots in order; a root's destroy step may destroy other roots.
    while (!scene->_roots.empty()) DestroyGameObjectNow(scene->_roots.front().get());
    // Released only after its roots are gone, so their callbacks can still reach the scene.
    scene.reset();
}

void Runtime::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    // A child belongs to the scene of its root, so the whole tree moves.
    GameObject* root = obj;
    while (root->parentObject()) root = root->parentObject();
    if (root->_scene == _persistent.get()) return;
    std::unique_ptr<GameObject> owned = DetachFromOwner(root);
    // Rewrites the scene pointer throughout the tree. No callbacks are needed, as a root's
    // activity does not depend on its scene.
    AttachTo(std::move(owned), nullptr, _persistent.get());
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        // An inactive object hides everything below it from the search.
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
    std::function<bool(GameObject*)> walk = [&](GameObject* g) {
        if (!g->_activeInHierarchy) return false;
        // Depth first, parents before children, with the active scene searched ahead of the
        // persistent one; the first match wins.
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

// ---- scenes ----------------------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, SceneManager::Builder builder) {
    for (auto& s : _scenes)
        if (s.name == name) {
            // Replaced in place, so the scene's index stays the same.
            s.builder = std::move(builder);
            return;
        }
    _scenes.push_back({name, std::move(builder)});
}

int Runtime::SceneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < _scenes.size(); ++i)
        if (_scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AsyncOperation> Runtime::RequestLoad(int index) {
    if (index < 0 || index >= sceneCount()) {
        Log::Error("Scene with build index " + std::to_string(index) +
                   " couldn't be loaded because it has not been added to the build");
        return nullptr;
    }
    // Shared with the caller, who can poll it; the load itself waits for the end of a frame.
    auto op = std::make_shared<AsyncOperation>();
    _pendingLoads.push_back({index, op});
    return op;
}

void Runtime::PerformLoad(const PendingLoad& load) {
    // The old scene is gone before the new one is built; persistent objects stay.
    DestroyScene(_active);
    _active = std::make_unique<Scene>(_scenes[load.index].name, load.index);
    Scene* scene = _active.get();
    _building = scene;
    // Copied because the builder may register scenes, which can reallocate the vector that holds
    // it.
    SceneManager::Builder builder = _scenes[load.index].builder;
    if (builder) {
        const std::string what = "the builder of the scene \"" + scene->name() + "\"";
        // If the builder throws, the objects it made so far are still woken below, and `_building`
        // is still cleared.
        GuardedCall(nullptr, what.c_str(), [&] { builder(*scene); });
    }
    _building = nullptr;
    // Finishes for the whole scene before the first Awake, so an Awake can rely on other objects
    // being restored.
    for (std::size_t i = 0; i < scene->_roots.size(); ++i) RestoredTree(scene->_roots[i].get());
    // Set before waking the roots, so objects created by an Awake come alive at once; the loop
    // below then skips them.
    scene->_live = true;
    for (std::size_t i = 0; i < scene->_roots.size(); ++i) {
        GameObject* root = scene->_roots[i].get();
        if (!root->_live) MakeLive(root);
    }
    // Reported after Awake and OnEnable; the new components' Start comes in the next frame's logic
    // phase.
    load.op->progress = 1.0f;
    load.op->isDone = true;
    for (auto& s : _systems) s->SceneActivated(*scene);
}

void Runtime::RegisterTemplate(const std::string& path, Template::Builder builder) {
    _templates[path] = std::move(builder);
}

// ---- routines --------------------------------------------------------------------------------

Coroutine Runtime::StartRoutine(Component* c, Routine routine) {
    // The coroutine now belongs to this function, so the refusals below have to destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const std::shared_ptr<const bool>& ownerAlive = h.promise().ownerAlive;
    if (!ownerAlive || !*ownerAlive) {
        Log::Error("A routine was started without a living owner; it does not run");
        h.destroy();
        return {};
    }
    GameObject* g = c->_gameObject;
    if (!g || !g->_activeInHierarchy || !c->IsAlive()) {
        Log::Error("Coroutine couldn't be started because the game object '" + (g ? g->name() : std::string()) +
                   "' is inactive!");
        h.destroy();
        return {};
    }
    auto* e = new RoutineEntry();
    e->h = h;
    e->id = ++_nextRoutineId;
    e->owner = g;
    e->startedBy = c;
    // Compares the shared flags themselves: the same flag means the starter is the owner and no
    // extra check is needed. The plain pointer is good for as long as the promise exists.
    if (ownerAlive != c->AliveFlag()) e->ownerAlive = ownerAlive.get();
    // Linked before the first step, so the routine can already be stopped from inside it.
    g->_routines.push_back(e);
    ++_routineCount;
    // The id is copied first because a routine that finishes in its first step has its entry
    // deleted by ResumeRoutine.
    Coroutine handle{e->id};
    ResumeRoutine(e);
    return handle;
}

void Runtime::ResumeRoutine(RoutineEntry* e) {
    e->running = true;
    e->h.resume();
    e->running = false;
    auto& p = e->h.promise();
    // The promise stores what the body threw, since it cannot leave resume(). The routine is then
    // finished.
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in a routine: ") + ex.what());
        } catch (...) {
            Log::Error("Exception in a routine");
        }
        p.error = nullptr;
        e->dead = true;
    }
    // The routine may have stopped itself during the step; KillRoutine then left its frame to be
    // destroyed here.
    if (e->dead || e->h.done()) {
        FreeRoutine(e);
        return;
    }
    PlaceRoutine(e);
}

void Runtime::PlaceRoutine(RoutineEntry* e) {
    auto& p = e->h.promise();
    e->frame = Time::frameCount + 1;
    switch (p.wait) {
        case WaitKind::EndOfFrame:
            // Can still be met in this frame. If awaited during the end-of-frame phase, it lands
            // in the fresh list and waits for the next frame.
            e->frame = Time::frameCount;
            _endOfFrame.push_back(e);
            break;
        case WaitKind::Seconds:
            // At time 10 a wait of 2.5 wakes at 12.5. A zero or negative wait still takes one
            // frame because of the stamp above.
            e->wake = Time::time + p.seconds;
            _timed.push_back(e);
            break;
        case WaitKind::Until:
            _until.push_back(e);
            break;
        case WaitKind::NextFrame:
        case WaitKind::None:
        default:
            _nextFrame.push_back(e);
            break;
    }
}

void Runtime::ProcessRoutines(std::vector<RoutineEntry*>& list, bool endOfFrame) {
    if (list.empty()) return;
    std::vector<RoutineEntry*> current;
    // Swapped out so that routines resumed here can be placed in the same list again without being
    // walked twice. Those not ready return in their old order.
    current.swap(list);
    for (RoutineEntry* e : current) {
        if (e->dead || (e->ownerAlive && !*e->ownerAlive)) {
            FreeRoutine(e);
            continue;
        }
        bool ready = e->frame <= Time::frameCount;
        if (ready && !endOfFrame) {
            auto& p = e->h.promise();
            if (p.wait == WaitKind::Seconds) ready = Time::time + kTimeEpsilon >= e->wake;
            else if (p.wait == WaitKind::Until) ready = !p.until || (*p.until)();
        }
        if (e->dead) {  // the condition itself may have ended it
            FreeRoutine(e);
            continue;
        }
        if (ready) ResumeRoutine(e);
        else list.push_back(e);
    }
}

void Runtime::KillRoutine(RoutineEntry* e) {
    if (e->dead) return;
    e->dead = true;
    // A suspended frame is destroyed at once, which releases its locals; a running one is left to
    // ResumeRoutine. The entry stays until its wait list frees it.
    if (!e->running && e->h) {
        e->h.destroy();
        e->h = {};
    }
}

void Runtime::FreeRoutine(RoutineEntry* e) {
    if (e->owner) {
        auto& v = e->owner->_routines;
        auto it = std::find(v.begin(), v.end(), e);
        // Filled from the back, as the order of this list carries no meaning.
        if (it != v.end()) {
            *it = v.back();
            v.pop_back();
        }
    }
    if (e->h) e->h.destroy();
    --_routineCount;
    delete e;
}

void Runtime::StopRoutines(GameObject* owner, const Component* startedBy) {
    if (!owner || owner->_routines.empty()) return;
    auto& v = owner->_routines;
    for (std::size_t i = 0; i < v.size();) {
        RoutineEntry* e = v[i];
        // A null `startedBy` stops everything on the object.
        if (startedBy && e->startedBy != startedBy) {
            ++i;
            continue;
        }
        KillRoutine(e);
        e->owner = nullptr;
        // `i` stays put so that the moved entry is looked at next: removing a from [a, b, c]
        // leaves [c, b].
        v[i] = v.back();
        v.pop_back();
    }
}

void Runtime::StopRoutine(GameObject* owner, std::uint64_t id) {
    if (!owner) return;
    auto& v = owner->_routines;
    // An id that is unknown or already finished matches nothing and is ignored.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i]->id == id) {
            RoutineEntry* e = v[i];
            KillRoutine(e);
            e->owner = nullptr;
            v[i] = v.back();
            v.pop_back();
            return;
        }
}

// ---- delayed calls and tasks --------------------------------------------------------------------

void Runtime::AddInvoke(Component* c, const std::string& method, float seconds) {
    // Stored by name and looked up when due. The frame stamp makes even a zero delay wait for the
    // next frame.
    _invokes.push_back({c, c->AliveFlag(), method, Time::time + seconds, Time::frameCount + 1});
}

void Runtime::CancelInvokes(const Component* c, const std::string* method) {
    // A null method cancels all calls pending on the component.
    std::erase_if(_invokes, [&](const InvokeEntry& e) { return e.c == c && (!method || e.method == *method); });
}

bool Runtime::IsInvoking(const Component* c, const std::string& method) const {
    for (auto& e : _invokes)
        if (e.c == c && *e.alive && e.method == method) return true;
    return false;
}

void Runtime::ProcessInvokes() {
    if (_invokes.empty()) return;
    // Due calls are copied out first, because a callback may add or cancel calls. A cancel made in
    // this step therefore does not stop one already taken out.
    std::vector<InvokeEntry> due;
    std::erase_if(_invokes, [&](const InvokeEntry& e) {
        if (!*e.alive) return true;
        if (e.frame <= Time::frameCount && Time::time + kTimeEpsilon >= e.due) {
            due.push_back(e);
            return true;
        }
        return false;
    });
    for (auto& e : due) {
        // An earlier call in this step may have destroyed the component.
        if (!*e.alive) continue;
        if (!e.c->_methods) continue;
        // A name with no registered method is dropped without a message.
        auto it = e.c->_methods->find(e.method);
        if (it != e.c->_methods->end()) GuardedCall(e.c, e.method.c_str(), [&] { it->second(); });
    }
}

void Runtime::AddDelay(std::coroutine_handle<> h, bool* completed, float seconds, CancellationToken token,
                       std::shared_ptr<const bool> ownerAlive) {
    // Runs on unscaled time, so a time scale of zero does not hold it up.
    _delays.push_back(
        {h, completed, Time::unscaledTime + seconds, Time::frameCount + 1, std::move(token), std::move(ownerAlive)});
}

void Runtime::ProcessDelays() {
    if (_delays.empty()) return;
    std::vector<DelayEntry> ready;
    std::erase_if(_delays, [&](DelayEntry& d) {
        // With its owner gone the task is not resumed; destroying the frame releases its locals.
        if (!d.ownerAlive || !*d.ownerAlive) {
            d.h.destroy();
            return true;
        }
        // A cancelled delay is taken at once, without waiting for its time, and resumes with
        // `completed` set to false.
        if (d.token.IsCancellationRequested() ||
            (d.frame <= Time::frameCount && Time::unscaledTime + kTimeEpsilon >= d.due)) {
            ready.push_back(d);
            return true;
        }
        return false;
    });
    for (auto& d : ready) {
        if (!*d.ownerAlive) {  // an earlier task of this step destroyed it
            d.h.destroy();
            continue;
        }
        *d.completed = !d.token.IsCancellationRequested();
        // The result is written before this call, because the resumed task reads it and may free
        // its storage.
        d.h.resume();
    }
}

}  // namespace engine
