#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/CoroutineOwner.h"

namespace engine {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until };

// A resumable per-frame routine: a C++20 coroutine that awaits NextFrame, EndOfFrame,
// WaitForSeconds (scaled time) or WaitUntil. It does nothing until handed to
// Component::StartCoroutine, which runs its first step at once.
//
// Every routine has an owner, a Component, by how it is written, and never runs past it:
// - a member coroutine of a component is owned by that component;
// - a free or static coroutine names its owner as its first parameter (`Component&`, or a
//   pointer, refused at start when null);
// - anything else does not compile: a member coroutine of a plain class, and any lambda
//   coroutine, since its captures (`this` among them) live in a closure that is gone once the
//   expression that made it ends. Write a component member, or a free function with the owner
//   first, instead.
// A routine runs on the object whose component started it and ends with that object; it also
// ends once its owner is destroyed, when it was started on another component (a runner). Take
// further parameters by value or by Ref: the routine keeps them past the call.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.0f;
        std::unique_ptr<std::function<bool()>> until;  // out of line: rare, and frames stay small
        std::exception_ptr error;
        std::shared_ptr<const bool> ownerAlive;

        template <class Owner, class... Rest>
            requires detail::CoroutineOwner<std::remove_reference_t<Owner>>
        explicit promise_type(Owner&& owner, Rest&&...) : ownerAlive(detail::OwnerAlive(owner)) {}
        // Without an owner first: see above.
        template <class... Args>
        promise_type(Args&&...) = delete;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }
    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

// Handle of a running routine, for StopCoroutine.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct RoutineAwait {
    WaitKind kind;
    float seconds = 0.0f;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
        auto& condition = h.promise().until;
        if (!until) condition.reset();
        else if (condition) *condition = std::move(until);
        else condition = std::make_unique<std::function<bool()>>(std::move(until));
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::RoutineAwait NextFrame() { return {WaitKind::NextFrame, 0.0f, {}}; }
inline detail::RoutineAwait EndOfFrame() { return {WaitKind::EndOfFrame, 0.0f, {}}; }
inline detail::RoutineAwait WaitForSeconds(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
// Checked once per frame, from the next frame on.
inline detail::RoutineAwait WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0.0f, std::move(condition)};
}

}  // namespace engine
