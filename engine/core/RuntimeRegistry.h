#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// What the running Runtime keeps for the modules in place of process-wide statics: lists of
// enabled cameras, lights, canvases and the like, the cursor, the transform and layer change
// counters. Each kind is made on first use and destroyed with its runtime, so every run and every
// test starts clean. With no runtime running there is no registry, and the static accessors built on it
// answer with their defaults (no camera, an unlocked cursor, ...).
class RuntimeRegistry {
public:
    RuntimeRegistry(const RuntimeRegistry&) = delete;
    RuntimeRegistry& operator=(const RuntimeRegistry&) = delete;

    // The running runtime's registry, or null.
    static RuntimeRegistry* Current() { return s_current; }

    // This runtime's T, made (value-initialised) on first use. Key it by a type of the module's
    // own, such as a struct private to its source file, so no two modules share an entry.
    template <class T>
    T& Get() {
        return At<T>(SlotOf<T>());
    }
    // The running runtime's T, or null when no runtime runs.
    template <class T>
    static T* TryGet() {
        return s_current ? &s_current->Get<T>() : nullptr;
    }

    // Several values of one type keyed apart (see RuntimeEvent): a slot per value, taken once.
    static int NewSlot();
    template <class T>
    T& At(int slot);

    // Tells runtimes apart, even one made at the address of a destroyed one.
    std::uint64_t serial() const { return _serial; }
    std::uint64_t transformChanges() const { return _transformChanges; }
    std::uint64_t layerChanges() const { return _layerChanges; }
    // Bumped when a component that listens for visibility is added or removed.
    std::uint64_t visibilityListenerChanges() const { return _visibilityListenerChanges; }

private:
    friend class Runtime;
    friend class Transform;
    friend class GameObject;

    struct Entry {
        virtual ~Entry() = default;
    };
    template <class T>
    struct Holder final : Entry {
        T value{};
    };

    RuntimeRegistry();
    ~RuntimeRegistry();
    void MakeCurrent() { s_current = this; }
    // Entries go after this, in the reverse order of their making; none is made again meanwhile.
    void Retire();

    template <class T>
    static int SlotOf() {
        static const int slot = NewSlot();
        return slot;
    }

    static inline RuntimeRegistry* s_current = nullptr;

    std::vector<std::unique_ptr<Entry>> _entries;  // by slot
    std::vector<int> _made;                        // slots in the order they were made
    std::uint64_t _serial;
    std::uint64_t _transformChanges = 0;
    std::uint64_t _layerChanges = 0;
    std::uint64_t _visibilityListenerChanges = 0;
};

template <class T>
T& RuntimeRegistry::At(int slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (index >= _entries.size()) _entries.resize(index + 1);
    auto& entry = _entries[index];
    if (!entry) {
        entry = std::make_unique<Holder<T>>();
        _made.push_back(slot);
    }
    return static_cast<Holder<T>&>(*entry).value;
}

}  // namespace engine
