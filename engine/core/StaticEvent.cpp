#include "engine/core/StaticEvent.h"

#include <algorithm>

namespace engine {

detail::StaticEventEntry::StaticEventEntry() {
    StaticEvents::All().push_back(this);
}

detail::StaticEventEntry::~StaticEventEntry() {
    std::erase(StaticEvents::All(), this);
}

std::vector<detail::StaticEventEntry*>& StaticEvents::All() {
    // Made by the first static event's constructor, so it is destroyed after the last of them.
    static std::vector<detail::StaticEventEntry*> all;
    return all;
}

void StaticEvents::ClearAll() {
    const std::vector<detail::StaticEventEntry*> events = All();
    for (detail::StaticEventEntry* e : events) e->DropSubscribers();
}

}  // namespace engine
