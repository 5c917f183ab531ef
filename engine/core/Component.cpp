/*
 * Forwards a component's requests for enabling, routines and delayed calls to the runtime, which
 * does the scheduling. The component itself holds only its flags and a table of methods registered
 * by name, which Invoke consults before scheduling and CallMethod uses to run one at once.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::shared_ptr<const bool> detail::OwnerAlive(const Component& owner) {
    return owner.AliveFlag();
}

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

// With no runtime current, only the flag changes and no callback runs from here.
void Component::SetEnabled(bool enabled) {
    if (auto* rt = Runtime::TryCurrent()) rt->SetComponentEnabled(this, enabled);
    else _enabled = enabled;
}

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

Coroutine Component::StartCoroutine(Routine routine) { return Runtime::Current().StartRoutine(this, std::move(routine)); }

void Component::StopCoroutine(Coroutine handle) { Runtime::Current().StopRoutine(_gameObject, handle.id); }

void Component::StopAllCoroutines() { Runtime::Current().StopRoutines(_gameObject, this); }

// The table is allocated on the first registration, so components without named methods carry just
// a null pointer. Registering a name again replaces its method.
void Component::RegisterMethod(const std::string& name, std::function<void()> method) {
    if (!_methods) _methods = std::make_unique<std::map<std::string, std::function<void()>>>();
    (*_methods)[name] = std::move(method);
}

// The name must already be registered when the delay is requested; otherwise an error is logged
// and nothing is scheduled.
void Component::Invoke(const std::string& method, float seconds) {
    if (!_methods || !_methods->count(method)) {
        Log::Error("Trying to Invoke method: " + method + " couldn't be called.");
        return;
    }
    Runtime::Current().AddInvoke(this, method, seconds);
}

void Component::CancelInvoke() { Runtime::Current().CancelInvokes(this, nullptr); }

void Component::CancelInvoke(const std::string& method) { Runtime::Current().CancelInvokes(this, &method); }

bool Component::HasMethod(const std::string& method) const { return _methods && _methods->count(method) > 0; }

bool Component::CallMethod(const std::string& method) {
    if (!_methods) return false;
    auto it = _methods->find(method);
    if (it == _methods->end()) return false;
    // A copy: the method may register methods or destroy this component.
    std::function<void()> fn = it->second;
    fn();
    return true;
}

bool Component::IsInvoking(const std::string& method) const { return Runtime::Current().IsInvoking(this, method); }

}  // namespace engine
