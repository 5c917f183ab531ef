/*
 * Out-of-line steps of a task's life: refusing one without a living owner, logging what its body
 * throws, and handing a delay to the current Runtime.
 */
#include "engine/core/Task.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void Task::promise_type::OwnerCheck::await_suspend(std::coroutine_handle<> h) const noexcept {
    Log::Error("A task was started without a living owner; it does not run");
    // Must stay last: this awaiter lives in the frame being destroyed.
    h.destroy();
}

void Task::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a task: ") + e.what());
    } catch (...) {
        Log::Error("Exception in a task");
    }
}

void detail::DelayAwait::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    Runtime::Current().AddDelay(h, &completed, seconds, token, h.promise().ownerAlive);
}

}  // namespace engine
