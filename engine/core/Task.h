#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>

#include "engine/core/CoroutineOwner.h"

namespace engine {

namespace detail {
struct CancelState {
    bool cancelled = false;
};
}  // namespace detail

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    static CancellationToken None() { return {}; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : _state(std::move(s)) {}
    std::shared_ptr<detail::CancelState> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<detail::CancelState>()) {}
    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel() { _state->cancelled = true; }
    bool IsCancellationRequested() const { return _state->cancelled; }

private:
    std::shared_ptr<detail::CancelState> _state;
};

// A fire-and-forget asynchronous method: runs at once up to its first `co_await Delay(...)`.
//
// Every task has an owner, a Component, by how it is written, and its frame is dropped, not
// resumed, once that owner is destroyed:
// - a member coroutine of a component is owned by that component;
// - a free or static coroutine names its owner as its first parameter (`Component&`, or a
//   pointer; a null or destroyed owner is refused with an error before the body runs);
// - anything else does not compile: a member coroutine of a plain class, and any lambda
//   coroutine, since its captures (`this` among them) live in a closure that is gone once the
//   expression that made it ends.
// Take further parameters by value or by Ref: the task keeps them past the call.
class Task {
public:
    struct promise_type {
        std::shared_ptr<const bool> ownerAlive;

        template <class Owner, class... Rest>
            requires detail::CoroutineOwner<std::remove_reference_t<Owner>>
        explicit promise_type(Owner&& owner, Rest&&...) : ownerAlive(detail::OwnerAlive(owner)) {}
        // Without an owner first: see above.
        template <class... Args>
        promise_type(Args&&...) = delete;

        Task get_return_object() { return {}; }
        // Runs the body at once when the owner lives; otherwise says so and drops the frame.
        struct OwnerCheck {
            bool owned;
            bool await_ready() const noexcept { return owned; }
            void await_suspend(std::coroutine_handle<> h) const noexcept;
            void await_resume() const noexcept {}
        };
        OwnerCheck initial_suspend() const noexcept { return {ownerAlive && *ownerAlive}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
};

namespace detail {
struct DelayAwait {
    float seconds;
    CancellationToken token;
    bool completed = true;
    bool await_ready() const noexcept { return token.IsCancellationRequested() ? false : seconds <= 0.0f; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    // True when the delay ran out, false when it was cancelled.
    bool await_resume() const noexcept { return completed && !token.IsCancellationRequested(); }
};
}  // namespace detail

// Awaitable delay on the frame loop, in unscaled seconds; resumes early when cancelled.
inline detail::DelayAwait Delay(float seconds, CancellationToken token = {}) { return {seconds, std::move(token)}; }

}  // namespace engine
