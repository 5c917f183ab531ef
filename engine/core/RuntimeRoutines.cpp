// Routines: started inside StartCoroutine, parked on the list of what they wait for, resumed
// when it comes, ended with their owner.
#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Time.h"

namespace engine {

using namespace runtime_detail;

// Drives coroutines through entries that are both listed by their owner and parked on one wait
// list. StartRoutine runs a routine up to its first wait, PlaceRoutine parks it, and
// ProcessRoutines resumes it when ready. Stopping a routine ends it at once but leaves its entry,
// since a wait list may still point to it; the entry is deleted when ProcessRoutines meets it or
// when the running resume returns.
Coroutine Runtime::StartRoutine(Component* c, Routine routine) {
    // Release hands over the coroutine handle, so each refusal below has to destroy it.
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
    // Stored only when the routine belongs to another component; ProcessRoutines then ends it once
    // that component is dead.
    if (ownerAlive != c->AliveFlag()) e->ownerAlive = ownerAlive.get();
    g->_routines.push_back(e);
    ++_routineCount;
    // The id is copied out first, because a routine that finishes without waiting has its entry
    // deleted inside ResumeRoutine.
    Coroutine handle{e->id};
    ResumeRoutine(e);
    return handle;
}

void Runtime::ResumeRoutine(RoutineEntry* e) {
    // While this is set, KillRoutine only marks the entry: a coroutine must not be destroyed while
    // it is executing. The check below then frees it.
    e->running = true;
    e->h.resume();
    e->running = false;
    auto& p = e->h.promise();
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
    if (e->dead || e->h.done()) {
        FreeRoutine(e);
        return;
    }
    PlaceRoutine(e);
}

void Runtime::PlaceRoutine(RoutineEntry* e) {
    auto& p = e->h.promise();
    // Started in frame 10, a wait resumes in frame 11 at the earliest, even a wait of zero
    // seconds. An end-of-frame wait may still resume in frame 10.
    e->frame = Time::frameCount + 1;
    switch (p.wait) {
        case WaitKind::EndOfFrame:
            e->frame = Time::frameCount;
            _endOfFrame.push_back(e);
            break;
        case WaitKind::Seconds:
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
    // Swapped out so that a routine which waits again lands in the emptied list and is left for a
    // later pass. Otherwise a loop on end of frame would be resumed endlessly in one pass.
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

// Destroys the suspended coroutine with its locals and clears the handle, so that FreeRoutine does
// not destroy it again.
void Runtime::KillRoutine(RoutineEntry* e) {
    if (e->dead) return;
    e->dead = true;
    if (!e->running && e->h) {
        e->h.destroy();
        e->h = {};
    }
}

void Runtime::FreeRoutine(RoutineEntry* e) {
    // Null once a stop has already taken the entry off its owner's list.
    if (e->owner) {
        auto& v = e->owner->_routines;
        auto it = std::find(v.begin(), v.end(), e);
        if (it != v.end()) {
            *it = v.back();
            v.pop_back();
        }
    }
    if (e->h) e->h.destroy();
    --_routineCount;
    delete e;
}

// A null startedBy stops all routines of the owner.
void Runtime::StopRoutines(GameObject* owner, const Component* startedBy) {
    if (!owner || owner->_routines.empty()) return;
    auto& v = owner->_routines;
    for (std::size_t i = 0; i < v.size();) {
        RoutineEntry* e = v[i];
        if (startedBy && e->startedBy != startedBy) {
            ++i;
            continue;
        }
        KillRoutine(e);
        e->owner = nullptr;
        // The last entry fills the gap, so i stays put to examine it next.
        v[i] = v.back();
        v.pop_back();
    }
}

void Runtime::StopRoutine(GameObject* owner, std::uint64_t id) {
    if (!owner) return;
    auto& v = owner->_routines;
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

}  // namespace engine
