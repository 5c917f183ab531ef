#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Multicast callback. Handlers run in subscription order. Subscribing or unsubscribing while the
// event is being raised is safe: a handler removed mid-raise is not called, one added mid-raise
// is called from the next raise on. A handler may be tied to an owner's liveness flag, so a
// destroyed owner is never called even if it forgot to unsubscribe.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // `key` identifies the subscriber for Unsubscribe(key); it may be null.
    Id Subscribe(const void* key, Handler handler, std::weak_ptr<const bool> alive = {}) {
        auto slot = std::make_unique<Slot>();
        slot->id = ++_nextId;
        slot->key = key;
        slot->handler = std::move(handler);
        slot->alive = std::move(alive);
        slot->tracked = !slot->alive.expired();
        _slots.push_back(std::move(slot));
        return _slots.back()->id;
    }
    Id Subscribe(Handler handler) { return Subscribe(nullptr, std::move(handler)); }

    // Subscribes on behalf of an engine object (anything with AliveFlag()); the handler is never
    // called once that object is destroyed.
    template <class Owner>
        requires requires(const Owner* o) { o->AliveFlag(); }
    Id Subscribe(const Owner* owner, Handler handler) {
        return Subscribe(static_cast<const void*>(owner), std::move(handler), owner->AliveFlag());
    }

    void Unsubscribe(Id id) {
        for (auto& s : _slots)
            if (s->id == id) Mark(*s);
        CompactUnlessRaising();
    }
    // Removes every handler subscribed with this key.
    void Unsubscribe(const void* key) {
        if (!key) return;
        for (auto& s : _slots)
            if (s->key == key) Mark(*s);
        CompactUnlessRaising();
    }
    void Clear() {
        for (auto& s : _slots) Mark(*s);
        CompactUnlessRaising();
    }

    bool HasSubscribers() const {
        for (auto& s : _slots)
            if (!s->dead && s->Live()) return true;
        return false;
    }
    int SubscriberCount() const {
        int n = 0;
        for (auto& s : _slots)
            if (!s->dead && s->Live()) ++n;
        return n;
    }

    template <class... A>
    void Raise(A&&... args) {
        if (_slots.empty()) return;
        // Lowered on the way out even when a handler throws (the runtime catches a component's
        // throw), or the event would never compact again.
        struct RaiseScope {
            Event& event;
            explicit RaiseScope(Event& e) : event(e) { ++event._raising; }
            ~RaiseScope() {
                --event._raising;
                event.CompactUnlessRaising();
            }
        } scope(*this);
        const std::size_t n = _slots.size();
        for (std::size_t i = 0; i < n; ++i) {
            Slot* s = _slots[i].get();
            if (s->dead) continue;
            if (!s->Live()) {
                s->dead = true;
                _garbage = true;
                continue;
            }
            s->handler(args...);
        }
    }
    template <class... A>
    void operator()(A&&... args) {
        Raise(std::forward<A>(args)...);
    }

private:
    struct Slot {
        Id id = 0;
        const void* key = nullptr;
        Handler handler;
        std::weak_ptr<const bool> alive;
        bool tracked = false;
        bool dead = false;
        bool Live() const {
            if (!tracked) return true;
            auto p = alive.lock();
            return p && *p;
        }
    };

    // Removal only marks: erasing inside the walk over the slots would skip the slot after each
    // erased one, and a raise below us on the stack still indexes them.
    void Mark(Slot& s) {
        s.dead = true;
        _garbage = true;
    }
    void CompactUnlessRaising() {
        if (_raising == 0 && _garbage) Compact();
    }
    // One pass, keeping the survivors in subscription order.
    void Compact() {
        std::erase_if(_slots, [](const std::unique_ptr<Slot>& s) { return s->dead; });
        _garbage = false;
    }

    std::vector<std::unique_ptr<Slot>> _slots;
    Id _nextId = 0;
    int _raising = 0;
    bool _garbage = false;
};

}  // namespace engine

// Events declared as static members are StaticEvents (cleared together for a new run).
#include "engine/core/StaticEvent.h"
