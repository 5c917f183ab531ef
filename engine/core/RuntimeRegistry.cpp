#include "engine/core/RuntimeRegistry.h"

namespace engine {

namespace {
std::uint64_t g_lastSerial = 0;
}  // namespace

int RuntimeRegistry::NewSlot() {
    // A function static: slots are taken while other statics are still being constructed.
    static int next = 0;
    return next++;
}

RuntimeRegistry::RuntimeRegistry() : _serial(++g_lastSerial) {}

RuntimeRegistry::~RuntimeRegistry() {
    Retire();
}

void RuntimeRegistry::Retire() {
    if (s_current == this) s_current = nullptr;
    for (auto it = _made.rbegin(); it != _made.rend(); ++it) _entries[static_cast<std::size_t>(*it)].reset();
    _made.clear();
    _entries.clear();
}

}  // namespace engine
