#pragma once
#include <exception>
#include <utility>

namespace engine {

class Object;

namespace detail {
void ReportCallbackException(const Object* who, const char* callback, const char* what);
}

// Runs one callback of game code (Awake, Update, a trigger, a scene's builder...). An exception
// it throws is logged naming the object and the callback, and ends that callback only: the frame,
// the other components and a level load in progress go on, as an engine's player loop does.
template <class F>
void GuardedCall(const Object* who, const char* callback, F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        detail::ReportCallbackException(who, callback, e.what());
    } catch (...) {
        detail::ReportCallbackException(who, callback, "an exception that is not a std::exception");
    }
}

}  // namespace engine
