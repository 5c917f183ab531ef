#include "engine/core/Task.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::shared_ptr<const bool> Task::OwnerFlag(const Component& c) { return c.AliveFlag(); }

void Task::promise_type::unhandled_exception() {
    try {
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
