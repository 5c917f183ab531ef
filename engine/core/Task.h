#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>

namespace engine {

class Component;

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
// A member task of a component ends (its frame is dropped) once that component is destroyed.
class Task {
public:
    struct promise_type {
        std::shared_ptr<const bool> ownerAlive;

        promise_type() = default;
        template <class Self, class... Args>
            requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
        promise_type(Self& self, Args&...) : ownerAlive(OwnerFlag(self)) {}
        template <class Self, class... Args>
            requires std::is_base_of_v<Component, Self>
        promise_type(Self* self, Args&...) : ownerAlive(OwnerFlag(*self)) {}

        Task get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    static std::shared_ptr<const bool> OwnerFlag(const Component& c);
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
