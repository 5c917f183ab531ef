/*
 * Ties the engine's shared state to one instance that other code reaches through Current or
 * TryCurrent. Scenes own their root objects through unique pointers, and the searches walk those
 * roots, active scene before persistent one. The component lists, routine lists and timed queues
 * hold raw pointers instead, so they depend on entries being dropped or checked before an object's
 * memory goes. Scenes and templates are registered as builders under a name or path, and scene
 * loads wait in a queue that loadPending reports on.
 */
#pragma once
#include <coroutine>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RuntimeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"

namespace engine {

// A forward declaration is enough because this header only passes and stores pointers to it;
// holding one by value would need the full type here.
struct RoutineEntry;

// The world: loaded scenes, the component lists the frame walks, routines, tasks, delayed calls,
// deferred destroys, pending scene loads, the modules' systems and their registries. One exists at
// a time.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent() { return s_current; }

    // One frame of `dt` unscaled seconds: the phases of kFramePhases in turn (see FramePhase).
    void Frame(float dt);
    void RunFrames(int count, float dt = 1.0f / 60.0f);

    // Systems step in the order of their slots, not of these calls. A second system for a slot
    // already taken is refused (std::logic_error).
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        // Taken before the move, which leaves system empty. The pointer is borrowed: the runtime
        // owns the system from here on, and if InsertSystem throws, the caller gets no pointer at
        // all.
        T* raw = system.get();
        InsertSystem(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        // A linear search by dynamic_cast, so T may be a base class or interface, and the lowest
        // slot that matches wins. An empty slot is passed over, since casting a null pointer gives
        // null.
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // This runtime's T of a module's own registry (see RuntimeRegistry), made on first use.
    template <class T>
    T& Registry() {
        return _registry.Get<T>();
    }

    // Borrowed pointers, null when there is no such scene. They dangle once the scene is
    // destroyed, so don't keep one across a load.
    Scene* activeScene() const { return _active.get(); }
    Scene* persistentScene() const { return _persistent.get(); }
    // Active scene first, then the objects kept across loads.
    std::vector<Scene*> loadedScenes() const;

    template <class T>
    T* FindObjectOfType(bool includeInactive) const {
        // Stops at the first root whose tree has a match, so an object in the active scene hides
        // one of the same type among the kept objects.
        for (Scene* s : loadedScenes())
            for (auto& root : s->_roots)
                if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        // One vector is handed to each root in turn, so the result depends on
        // GetComponentsInChildren appending to it; replacing its contents would leave only the
        // last root's matches.
        std::vector<T*> out;
        for (Scene* s : loadedScenes())
            for (auto& root : s->_roots) root->GetComponentsInChildren(out, includeInactive);
        return out;
    }
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* FindGameObject(const std::string& name) const;

    // Scene and template registries.
    void RegisterScene(const std::string& name, SceneManager::Builder builder);
    int SceneIndex(const std::string& name) const;
    int sceneCount() const { return static_cast<int>(_scenes.size()); }
    // Throws std::out_of_range for a bad index. With 3 scenes, 0 to 2 are valid; -1 turns into a
    // huge unsigned value and so throws as well.
    const std::string& SceneName(int index) const { return _scenes.at(index).name; }
    std::shared_ptr<AsyncOperation> RequestLoad(int index);
    bool loadPending() const { return !_pendingLoads.empty(); }
    void RegisterTemplate(const std::string& path, Template::Builder builder);
    bool HasTemplate(const std::string& path) const { return _templates.count(path) > 0; }
    GameObject* Instantiate(const Template& t, const glm::vec3* position, const glm::quat* rotation,
                            Transform* parent);

    // Counters for tests and benchmarks.
    int routineCount() const { return _routineCount; }
    int pendingDelayCount() const { return static_cast<int>(_delays.size()); }

    // Used by the core's own classes.
    GameObject* CreateObject(const std::string& name, Transform* parent);
    void Destroy(Object* obj, float delay);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* obj);
    void MakeLive(GameObject* g);
    void Reparent(GameObject* g, Transform* parent);
    void UpdateActive(GameObject* g, bool parentActive);
    void SetComponentEnabled(Component* c, bool enabled);
    void AttachComponent(GameObject* g, std::unique_ptr<Component> c, unsigned callbacks);
    Coroutine StartRoutine(Component* c, Routine routine);
    void StopRoutine(GameObject* owner, std::uint64_t id);
    void StopRoutines(GameObject* owner, const Component* startedBy);
    void AddInvoke(Component* c, const std::string& method, float seconds);
    void CancelInvokes(const Component* c, const std::string* method);
    bool IsInvoking(const Component* c, const std::string& method) const;
    void AddDelay(std::coroutine_handle<> h, bool* completed, float seconds, CancellationToken token,
                  std::shared_ptr<const bool> ownerAlive);

private:
    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };
    // The operation is shared, so it stays valid for whoever still holds it after this entry
    // leaves the queue.
    struct PendingLoad {
        int index;
        std::shared_ptr<AsyncOperation> op;
    };
    // The flag is held by shared pointer, so it can still be read after obj has been freed. Check
    // it before touching obj, which by itself cannot tell.
    struct TimedDestroy {
        Object* obj;
        std::shared_ptr<const bool> alive;
        // A double keeps short waits exact in long runs: near 100000 seconds a float moves in
        // steps of about 0.0078, almost half of a 1/60 second frame.
        double due;
    };
    struct InvokeEntry {
        Component* c;
        std::shared_ptr<const bool> alive;
        std::string method;
        double due;
        int frame;
    };
    // A coroutine handle doesn't own its frame, and completed is a plain pointer, so both must
    // stay valid for as long as the entry may be used.
    struct DelayEntry {
        std::coroutine_handle<> h;
        bool* completed;
        double due;
        int frame;
        CancellationToken token;
        std::shared_ptr<const bool> ownerAlive;
    };

    void InsertSystem(std::unique_ptr<EngineSystem> system);
    // The phase is a template argument, so each call must name it as a compile-time constant.
    template <FramePhase P>
    void RunPhase();
    void RunFixedSteps();
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void RunStarts();
    void Dispatch(int list, void (Component::*fn)());
    void CompactLists();
    void ResumeRoutine(RoutineEntry* e);
    void PlaceRoutine(RoutineEntry* e);
    void KillRoutine(RoutineEntry* e);
    void FreeRoutine(RoutineEntry* e);
    void ProcessRoutines(std::vector<RoutineEntry*>& list, bool endOfFrame);
    void ProcessInvokes();
    void ProcessDelays();
    void ProcessDestroys();
    void PerformLoad(const PendingLoad& load);
    void DestroyCallbacks(GameObject* g);
    void MarkTreeDead(GameObject* g);
    void RestoredTree(GameObject* g);
    void DestroyGameObjectNow(GameObject* g);
    void DestroyComponentNow(Component* c);
    void DestroyScene(std::unique_ptr<Scene>& scene);
    // Ownership passes to the caller, and AttachTo takes it back. Dropping the result in between
    // destroys the object and what it owns.
    std::unique_ptr<GameObject> DetachFromOwner(GameObject* g);
    void AttachTo(std::unique_ptr<GameObject> g, Transform* parent, Scene* scene);
    static void SubtreeChanged(GameObject* g);  // bumps the hierarchy version of g and its ancestors

    static inline Runtime* s_current = nullptr;

    // First, so that it goes last: objects and systems leave their registries as they go.
    RuntimeRegistry _registry;
    std::vector<std::unique_ptr<EngineSystem>> _systems;  // by slot
    // An entry's position is the index that SceneName takes, so removing or reordering entries
    // would change the meaning of indexes already handed out.
    std::vector<SceneEntry> _scenes;
    std::map<std::string, Template::Builder> _templates;
    // Members are destroyed in reverse order, so any scene still held goes before the systems and
    // the registry declared above.
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    Scene* _building = nullptr;
    std::deque<PendingLoad> _pendingLoads;

    // Indexes run from 0 to 2. The pointers own nothing: a component must be taken out or blanked
    // before it is freed, or the next walk would reach dead memory.
    std::vector<Component*> _lists[3];
    bool _listsDirty = false;
    std::vector<Component*> _startQueue;
    double _fixedAccumulator = 0.0;

    std::vector<RoutineEntry*> _nextFrame, _endOfFrame, _timed, _until;
    std::uint64_t _nextRoutineId = 0;
    int _routineCount = 0;

    std::vector<InvokeEntry> _invokes;
    std::vector<DelayEntry> _delays;

    std::vector<std::pair<Object*, std::shared_ptr<const bool>>> _destroyQueue;
    std::vector<TimedDestroy> _timedDestroys;
};

// Defined here because the body needs the complete Runtime, so code that calls it has to include
// this header.
template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    return Runtime::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
