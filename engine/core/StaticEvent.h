#pragma once
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class StaticEvents;

namespace detail {
// What StaticEvents keeps of each static event: a way to drop its subscribers.
class StaticEventEntry {
public:
    StaticEventEntry(const StaticEventEntry&) = delete;
    StaticEventEntry& operator=(const StaticEventEntry&) = delete;

protected:
    StaticEventEntry();
    ~StaticEventEntry();

private:
    friend class engine::StaticEvents;
    virtual void DropSubscribers() = 0;
};
}  // namespace detail

// An Event declared as a static member (a gun's shot, a zombie's death, the curtain's hide): it
// outlives every level and every run in the process, so it enrols itself, by being declared this
// way, in the list StaticEvents::ClearAll empties for a new run. Same calls as Event.
template <class... Args>
class StaticEvent : public Event<Args...>, private detail::StaticEventEntry {
private:
    void DropSubscribers() override { this->Clear(); }
};

// Every StaticEvent of the process.
class StaticEvents {
public:
    // Drops every subscriber of every static event (a new run, a new test); safe during a raise.
    static void ClearAll();

private:
    friend class detail::StaticEventEntry;
    static std::vector<detail::StaticEventEntry*>& All();
};

}  // namespace engine
