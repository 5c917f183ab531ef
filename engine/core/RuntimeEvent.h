#pragma once
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/RuntimeRegistry.h"

namespace engine {

// An engine-wide notification declared as a static member, whose subscribers belong to the
// running Runtime: each runtime has its own Event, made on first use and dropped with it, so a
// subscriber never outlives the run it subscribed in. With no runtime running, subscribing does
// nothing (and returns 0) and raising calls no one. Same calls as Event.
template <class... Args>
class RuntimeEvent {
public:
    using Id = typename Event<Args...>::Id;

    RuntimeEvent() : _slot(RuntimeRegistry::NewSlot()) {}
    RuntimeEvent(const RuntimeEvent&) = delete;
    RuntimeEvent& operator=(const RuntimeEvent&) = delete;

    // The running runtime's event, or null.
    Event<Args...>* get() const {
        RuntimeRegistry* r = RuntimeRegistry::Current();
        return r ? &r->At<Event<Args...>>(_slot) : nullptr;
    }

    template <class... A>
    Id Subscribe(A&&... args) const {
        Event<Args...>* e = get();
        return e ? e->Subscribe(std::forward<A>(args)...) : Id{};
    }
    template <class K>
    void Unsubscribe(K key) const {
        if (Event<Args...>* e = get()) e->Unsubscribe(key);
    }
    void Clear() const {
        if (Event<Args...>* e = get()) e->Clear();
    }
    bool HasSubscribers() const {
        Event<Args...>* e = get();
        return e && e->HasSubscribers();
    }
    int SubscriberCount() const {
        Event<Args...>* e = get();
        return e ? e->SubscriberCount() : 0;
    }
    template <class... A>
    void Raise(A&&... args) const {
        if (Event<Args...>* e = get()) e->Raise(std::forward<A>(args)...);
    }
    template <class... A>
    void operator()(A&&... args) const {
        Raise(std::forward<A>(args)...);
    }

private:
    int _slot;
};

}  // namespace engine
