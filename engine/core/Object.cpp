/*
 * Gives each object its id and liveness end, and forwards the static creation and destruction
 * calls to the current Runtime, which does the work.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
// Atomic, so objects made on different threads get different ids; 0 is not handed out first.
std::atomic<std::uint64_t> g_nextInstanceId{1};
}

Object::Object() : _instanceId(g_nextInstanceId++) {}

Object::~Object() { MarkDead(); }

void Object::Destroy(Object* obj, float delay) {
    // Does nothing without a runtime, whereas the calls below throw through Runtime::Current().
    if (auto* rt = Runtime::TryCurrent()) rt->Destroy(obj, delay);
}

void Object::DontDestroyOnLoad(GameObject* obj) { Runtime::Current().DontDestroyOnLoad(obj); }

GameObject* Object::Instantiate(const Template& original) {
    return Runtime::Current().Instantiate(original, nullptr, nullptr, nullptr);
}

GameObject* Object::Instantiate(const Template& original, Transform* parent) {
    return Runtime::Current().Instantiate(original, nullptr, nullptr, parent);
}

GameObject* Object::Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
    return Runtime::Current().Instantiate(original, &position, &rotation, parent);
}

}  // namespace engine
