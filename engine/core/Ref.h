#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A reference to an object that may be destroyed before the reference is dropped: it reads as
// null from the moment its target is destroyed. T may be an interface implemented by an Object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Reset(ptr); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    Ref& operator=(T* ptr) {
        Reset(ptr);
        return *this;
    }

    T* get() const { return (_ptr && _alive && *_alive) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    void Reset(T* ptr) {
        _ptr = ptr;
        _alive.reset();
        if (!ptr) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            _alive = static_cast<const Object*>(ptr)->AliveFlag();
        } else {
            auto* obj = dynamic_cast<const Object*>(ptr);
            if (obj) _alive = obj->AliveFlag();
            else _alive = std::make_shared<const bool>(true);  // not engine-owned: lives as long as its owner says
        }
    }

    T* _ptr = nullptr;
    std::shared_ptr<const bool> _alive;
};

}  // namespace engine
