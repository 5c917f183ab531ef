#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Liveness.h"

namespace engine {

namespace detail {
// Logs that a Ref was asked to point at something that has no liveness flag.
void ReportRefWithoutLiveness();
}  // namespace detail

// A reference to something that may be destroyed before the reference is dropped (an engine
// object, or a record that carries a Liveness flag): it reads as null from the moment its target
// is destroyed. T is such a type, or an interface implemented by one (found with dynamic_cast). A
// target without a liveness flag is refused: the Ref stays null and logs an error, rather than
// being one that could never read null. The pointer is only handed out explicitly, through get().
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Reset(ptr); }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : _ptr(other._ptr), _alive(other._alive) {}

    Ref& operator=(T* ptr) {
        Reset(ptr);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* get() const { return (_ptr && _alive && *_alive) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U>
    friend class Ref;

    void Reset(T* ptr) {
        // Checked here, not on the class, so that a Ref member may name a type declared only ahead.
        static_assert(std::is_base_of_v<Liveness, T> || std::is_polymorphic_v<T>,
                      "Ref<T> needs a type with a liveness flag or an interface one can implement");
        _ptr = nullptr;
        _alive.reset();
        if (!ptr) return;
        const Liveness* live = nullptr;
        if constexpr (std::is_base_of_v<Liveness, T>) live = static_cast<const Liveness*>(ptr);
        else live = dynamic_cast<const Liveness*>(ptr);
        if (!live) {
            detail::ReportRefWithoutLiveness();
            return;
        }
        _ptr = ptr;
        _alive = live->AliveFlag();
    }

    T* _ptr = nullptr;
    std::shared_ptr<const bool> _alive;
};

}  // namespace engine
