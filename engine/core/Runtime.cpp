// The runtime's lifetime and the frame: its phases in order, fixed steps, starts and the
// component lists the frame walks.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/core/GuardedCall.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Time.h"

namespace engine {

using namespace runtime_detail;

Runtime::Runtime() {
    // Thrown before anything is assigned, so the existing runtime stays current.
    if (s_current) throw std::logic_error("only one Runtime may exist at a time");
    s_current = this;
    _registry.MakeCurrent();
    // Time is global and would otherwise carry values over from an earlier runtime.
    Time::Reset();
    _active = std::make_unique<Scene>("Untitled", -1);
    _active->_live = true;
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    _persistent->_live = true;
}

Runtime::~Runtime() {
    // Objects first, so components can leave their systems and unsubscribe from static events.
    DestroyScene(_active);
    DestroyScene(_persistent);
    // Routines still waiting after the scenes are gone: destroying the handle frees the coroutine
    // frame and runs the destructors of its locals.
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
    _systems.clear();
    _registry.Retire();
    // Cleared last, so destructors run above can still reach the runtime through Current().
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

void Runtime::Frame(float dt) {
    Time::unscaledDeltaTime = dt;
    // Capped first, then scaled: with a maximum of 0.1 and a scale of 0.5, a dt of 0.25 gives
    // 0.05. The unscaled times keep the full 0.25.
    Time::deltaTime = std::min(dt, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += dt;
    ++Time::frameCount;
    // Walked at compile time: the frame costs what its phases cost.
    [this]<std::size_t... I>(std::index_sequence<I...>) {
        (RunPhase<kFramePhases[I]>(), ...);
    }
    (std::make_index_sequence<std::size(kFramePhases)>{});
}

template <FramePhase P>
void Runtime::RunPhase() {
    if constexpr (P == FramePhase::Input) {
        for (auto& s : _systems) s->EarlyStep();
    } else if constexpr (P == FramePhase::Fixed) {
        RunFixedSteps();
    } else if constexpr (P == FramePhase::Logic) {
        // Before Update, because Dispatch skips components that have not started; one started here
        // gets its first Update in the same frame.
        RunStarts();
        Dispatch(0, &Component::Update);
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
        ProcessDestroys();
        if (!_pendingLoads.empty()) {
            // Copied and popped before loading, so a load requested meanwhile stays queued for a
            // later frame.
            PendingLoad load = _pendingLoads.front();
            _pendingLoads.pop_front();
            PerformLoad(load);
        }
        // Compacting moves entries and rewrites indices, so it waits until no Dispatch of this
        // frame is walking the lists.
        if (_listsDirty) CompactLists();
    } else {
        // Reached only by a phase with no branch above, where the condition is false and the build
        // stops.
        static_assert(P == FramePhase::Input, "a phase the frame does not know how to run");
    }
}

void Runtime::RunFixedSteps() {
    _fixedAccumulator += Time::deltaTime;
    const float fixed = Time::fixedDeltaTime;
    // A zero step would never drain the accumulator and the loop below would not end.
    if (fixed <= 0.0f) return;
    const float frameDelta = Time::deltaTime;
    // With a step of 0.02 and a frame of 0.05, two steps run and 0.01 carries over to the next
    // frame. The epsilon keeps rounding error from delaying a step that is due.
    while (_fixedAccumulator + kTimeEpsilon >= fixed) {
        _fixedAccumulator -= fixed;
        Time::inFixedTimeStep = true;
        // Code that reads deltaTime during the step sees the fixed step; the frame's value is put
        // back after each one.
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
    // Finds the first system at or after this slot, which is both the duplicate check and the
    // insertion point that keeps the list sorted. With Input and UI installed, Physics goes in
    // before UI.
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
    // Swapped out, so components queued by a Start land in the emptied queue and wait for the next
    // frame, and this loop's vector does not change.
    queue.swap(_startQueue);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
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
    // Fixed up front: components appended during the walk wait for the next one. Entries are read
    // by index, since appending may reallocate the vector.
    const std::size_t n = v.size();
    // The handler sits outside the loop so the loop itself stays plain; a throw skips only the
    // component that threw.
    std::size_t i = 0;
    while (i < n) {
        try {
            for (; i < n; ++i) {
                Component* c = v[i];
                if (c && c->_started) (c->*fn)();
            }
        } catch (...) {
            Component* c = v[i];
            // Rethrows the exception being handled inside GuardedCall, which logs it with the
            // object and callback names.
            GuardedCall(c, kNames[list], [] { throw; });
            // Steps past the thrower, or it would be called again forever. If entry 1 of 3 throws,
            // the walk resumes at 2.
            ++i;
        }
    }
}

void Runtime::CompactLists() {
    for (int l = 0; l < 3; ++l) {
        auto& v = _lists[l];
        std::size_t w = 0;
        for (std::size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            // Each component stores its position in each list, so it must follow the move: [A,
            // null, C] becomes [A, C] and C's index goes from 2 to 1. Order is kept.
            v[r]->_listIndex[l] = static_cast<int>(w);
            v[w++] = v[r];
        }
        v.resize(w);
    }
    std::erase(_startQueue, nullptr);
    _listsDirty = false;
}

}  // namespace engine
