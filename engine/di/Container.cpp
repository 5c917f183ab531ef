/*
 * Keeps instances by exact type as untyped shared pointers and finds them by walking from a
 * container to its ancestors. Bind adds an entry and returns a handle; AsSingle on that handle
 * comes back here to mark the binding by id, or to drop it. The project-wide container is held in
 * a global that a mutex guards.
 */
#include "engine/di/Container.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace engine::di {

namespace {
std::mutex g_projectMutex;
std::shared_ptr<Container> g_project;
}  // namespace

BindingHandle& BindingHandle::AsSingle() {
    // A refused binding yields a handle without a container, so chaining AsSingle on it does
    // nothing.
    if (_container) _container->MarkSingle(_type, _id);
    return *this;
}

Container::Container(std::shared_ptr<Container> parent) : _parent(std::move(parent)) {}
Container::~Container() = default;

// The reference does not keep the container alive past ResetProject; hold ProjectShared for that.
Container& Container::Project() { return *ProjectShared(); }

std::shared_ptr<Container> Container::ProjectShared() {
    std::lock_guard lock(g_projectMutex);
    if (!g_project) g_project = std::make_shared<Container>();
    return g_project;
}

void Container::ResetProject() {
    std::shared_ptr<Container> old;
    {
        std::lock_guard lock(g_projectMutex);
        old = std::move(g_project);
    }
    // `old` goes here, outside the lock: destroying bound services may ask for the container.
}

std::string Container::Demangle(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && text) ? text : mangled;
    // The demangler allocates with malloc, so the text is copied first and then freed; on failure
    // it is null, which free accepts.
    std::free(text);
    return out;
}

BindingHandle Container::AddBinding(std::type_index type, std::shared_ptr<void> instance, std::string typeName) {
    if (!instance) {
        Log::Error("Cannot bind " + typeName + " to null");
        return BindingHandle(nullptr, type, 0);
    }
    auto& entry = _entries[type];
    entry.typeName = std::move(typeName);
    // Once a single binding exists, later ones are refused and the earlier instance stays.
    for (auto& b : entry.bindings) {
        if (b.single) {
            Log::Error(entry.typeName + " already has a single binding; the new binding is refused");
            return BindingHandle(nullptr, type, 0);
        }
    }
    const auto id = _nextId++;
    entry.bindings.push_back({id, std::move(instance), false});
    return BindingHandle(this, type, id);
}

void Container::MarkSingle(std::type_index type, std::uint64_t id) {
    auto it = _entries.find(type);
    if (it == _entries.end()) return;
    auto& bindings = it->second.bindings;
    // With bindings 1 and 2 present, marking 2 drops 2 and leaves 1 as a plain binding.
    if (bindings.size() > 1) {
        Log::Error(it->second.typeName + " is bound more than once; it cannot be single, the new binding is dropped");
        std::erase_if(bindings, [id](const Binding& b) { return b.id == id; });
        return;
    }
    // The id still has to match: a handle kept from before an Unbind finds only newer ids and
    // marks nothing.
    for (auto& b : bindings)
        if (b.id == id) b.single = true;
}

// The nearest container with a binding wins, even over a single one further up. The result is not
// an owner, so it lasts only as long as the instance does.
void* Container::Find(std::type_index type, const std::string& typeName, bool logMissing) const {
    for (const Container* c = this; c; c = c->_parent.get()) {
        auto it = c->_entries.find(type);
        // The latest binding wins among several plain ones in one container.
        if (it != c->_entries.end() && !it->second.bindings.empty()) return it->second.bindings.back().instance.get();
    }
    if (logMissing) Log::Error("Cannot resolve " + typeName + ": no binding in the container or its parents");
    return nullptr;
}

bool Container::Has(std::type_index type, bool includeParents) const {
    for (const Container* c = this; c; c = includeParents ? c->_parent.get() : nullptr) {
        auto it = c->_entries.find(type);
        if (it != c->_entries.end() && !it->second.bindings.empty()) return true;
    }
    return false;
}

// Removes this container's bindings only, single mark included; an ancestor's binding then shows
// through.
void Container::RemoveAll(std::type_index type) { _entries.erase(type); }

}  // namespace engine::di
