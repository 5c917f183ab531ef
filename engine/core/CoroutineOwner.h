#pragma once
#include <memory>

namespace engine {

class Component;

namespace detail {
// A coroutine's first parameter names its owner: for a member coroutine that is its object, for
// a free or static one its first argument, a Component by reference or by pointer. Written as
// calls rather than type traits so that a lambda's closure, still incomplete inside its body, is
// simply not an owner.
template <class T>
concept CoroutineOwner = requires(T& t, void (*byRef)(const Component&)) { byRef(t); } ||
                         requires(T& t, void (*byPtr)(const Component*)) { byPtr(t); };

// The owner's liveness flag; null for a null owner.
std::shared_ptr<const bool> OwnerAlive(const Component& owner);
inline std::shared_ptr<const bool> OwnerAlive(const Component* owner) {
    return owner ? OwnerAlive(*owner) : nullptr;
}
}  // namespace detail

}  // namespace engine
