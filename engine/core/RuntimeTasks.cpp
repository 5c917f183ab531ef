// Delayed calls by method name (Invoke) and the delays tasks await, on scaled and unscaled time.
#include <vector>

#include "engine/core/GuardedCall.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Time.h"

namespace engine {

using namespace runtime_detail;

// Holds named calls on scaled time and awaited delays on unscaled time, each with its owner's
// alive flag. The two process methods first take the due entries out of their list and then run
// them, so the code they run can add new entries. Both kinds wait at least until the next frame,
// even with zero seconds.
void Runtime::AddInvoke(Component* c, const std::string& method, float seconds) {
    _invokes.push_back({c, c->AliveFlag(), method, Time::time + seconds, Time::frameCount + 1});
}

void Runtime::CancelInvokes(const Component* c, const std::string* method) {
    // A null method cancels every call of the component.
    std::erase_if(_invokes, [&](const InvokeEntry& e) { return e.c == c && (!method || e.method == *method); });
}

bool Runtime::IsInvoking(const Component* c, const std::string& method) const {
    for (auto& e : _invokes)
        if (e.c == c && *e.alive && e.method == method) return true;
    return false;
}

void Runtime::ProcessInvokes() {
    if (_invokes.empty()) return;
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
        // An earlier call in this batch may have destroyed the component.
        if (!*e.alive) continue;
        if (!e.c->_methods) continue;
        // A name that is not in the method table is skipped silently.
        auto it = e.c->_methods->find(e.method);
        if (it != e.c->_methods->end()) GuardedCall(e.c, e.method.c_str(), [&] { it->second(); });
    }
}

void Runtime::AddDelay(std::coroutine_handle<> h, bool* completed, float seconds, CancellationToken token,
                       std::shared_ptr<const bool> ownerAlive) {
    _delays.push_back(
        {h, completed, Time::unscaledTime + seconds, Time::frameCount + 1, std::move(token), std::move(ownerAlive)});
}

void Runtime::ProcessDelays() {
    if (_delays.empty()) return;
    std::vector<DelayEntry> ready;
    std::erase_if(_delays, [&](DelayEntry& d) {
        // A task whose owner is gone is destroyed where it is suspended, not resumed.
        if (!d.ownerAlive || !*d.ownerAlive) {
            d.h.destroy();
            return true;
        }
        // Cancellation ends the wait at once, whatever the frame or time.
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
        // The awaiting code finds true in completed if the delay ran out and false if it was
        // cancelled, even by an earlier task of this batch.
        d.h.resume();
    }
}

}  // namespace engine
